/*
 * Checks the tests made on the media and users directories at startup and the box that reports a
 * problem. FindStartupProblem takes the settings and returns the first problem as text, or nothing
 * when startup may go on. The media directory is examined first and only if required, the users
 * directory only in shared mode. StartupErrorBoxText then turns the problem into the final text,
 * guided by a star at its end.
 */
#include "vexa/shell/startup_checks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ScratchDirectory;

// A media directory laid out with the given entries (a name ending in "/" is a directory).
std::string MediaDirWith(const ScratchDirectory& scratch, const std::vector<std::string>& entries) {
  const std::string dir = scratch.MakeDirectory("media");
  // Entries are made in list order, so a subdirectory is listed ahead of the files in it.
  for (const std::string& entry : entries) {
    if (entry.ends_with('/')) {
      scratch.MakeDirectory("media/" + entry);
    } else {
      scratch.Write("media/" + entry, "x");
    }
  }
  return dir;
}

struct MediaCase {
  const char* name;
  std::vector<std::string> entries;
  bool passes;
};

class MediaMarkers : public ::testing::TestWithParam<MediaCase> {};

TEST_P(MediaMarkers, DecideWhetherTheMediaDirectoryIsValid) {
  ScratchDirectory scratch;
  StartupCheckSettings settings;
  settings.mediaDir = MediaDirWith(scratch, GetParam().entries);
  // The directory exists in each case, so the only question left is whether it holds a marker.
  const std::optional<std::string> problem = FindStartupProblem(settings);
  if (GetParam().passes) {
    EXPECT_EQ(problem, std::nullopt);
  } else {
    EXPECT_EQ(problem, InvalidMediaDirText(settings.mediaDir));
  }
}

// Either media.dir, in any of the two spellings tried, or a single ogg, wav or avi file is enough.
// The search does not go into subdirectories, so audio/intro.ogg does not count.
INSTANTIATE_TEST_SUITE_P(
    Entries, MediaMarkers,
    ::testing::Values(MediaCase{"MediaDirFile", {"media.dir"}, true}, MediaCase{"OnlyAnOggFile", {"intro.ogg"}, true},
                      MediaCase{"OnlyAWavFile", {"click.wav"}, true}, MediaCase{"OnlyAnAviFile", {"film.avi"}, true},
                      MediaCase{"MarkerInCapitals", {"MEDIA.DIR"}, true},
                      MediaCase{"OnlyATextFile", {"readme.txt"}, false}, MediaCase{"Empty", {}, false},
                      MediaCase{"MediaFileOnlyInASubdirectory", {"audio/", "audio/intro.ogg"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupChecks, MissingMediaDirectoryOffAnOpticalDiscHasNoCdRomHint) {
  ScratchDirectory scratch;
  StartupCheckSettings settings;
  settings.mediaDir = scratch / "missing";
  // The scratch directory is not on an optical disc, so the expected text is the one built with
  // false.
  EXPECT_EQ(FindStartupProblem(settings), CannotFindMediaDirText(settings.mediaDir, false));
  EXPECT_EQ(CannotFindMediaDirText(settings.mediaDir, false),
            "Cannot find media directory \"" + settings.mediaDir + "\".");
}

// The text is built directly with true, so no disc is needed. Its closing star is a mark for
// StartupErrorBoxText and is not shown to the user.
TEST(StartupChecks, MissingMediaDirectoryOnAnOpticalDiscAddsTheCdRomHint) {
  EXPECT_EQ(CannotFindMediaDirText("/media/cdrom/kurs", true),
            "Cannot find media directory \"/media/cdrom/kurs\".\r\n\r\nMake sure the correct CD-ROM is in the "
            "CD-ROM drive and try again.*");
}

// As on the original file system, the first marker may be a directory, which does not open.
TEST(StartupChecks, MarkerThatCannotBeOpenedIsNoReadAccess) {
  ScratchDirectory scratch;
  StartupCheckSettings settings;
  // The directory media.dir is found as a marker but cannot be opened. The valid intro.ogg beside
  // it does not rescue the check.
  settings.mediaDir = MediaDirWith(scratch, {"media.dir/", "intro.ogg"});
  EXPECT_EQ(FindStartupProblem(settings), NoReadAccessMediaDirText(settings.mediaDir));
  EXPECT_EQ(NoReadAccessMediaDirText("/m"), "No READ access to media directory \"/m\".");
}

// Neither path exists, so a pass shows that both directories were left alone.
TEST(StartupChecks, WithoutTheMediaRequirementAndTheDefaultModeEverythingPasses) {
  StartupCheckSettings settings;
  settings.requireMediaDir = false;
  settings.mediaDir = "/nowhere/media";
  settings.usersDir = "/nowhere/users";
  EXPECT_EQ(FindStartupProblem(settings), std::nullopt);
}

TEST(StartupChecks, DefaultModeNeverLooksAtTheUsersDirectory) {
  ScratchDirectory scratch;
  StartupCheckSettings settings;
  settings.mediaDir = MediaDirWith(scratch, {"media.dir"});
  // A missing users directory would be a problem in shared mode; here the flag keeps its default
  // and the path goes unchecked.
  settings.usersDir = scratch / "missing";
  EXPECT_EQ(FindStartupProblem(settings), std::nullopt);
}

TEST(StartupChecks, SharedModeNeedsTheUsersDirectory) {
  ScratchDirectory scratch;
  StartupCheckSettings settings;
  // Switches the media check off, so that the result can only come from the users directory.
  settings.requireMediaDir = false;
  settings.sharedUsersDirectory = true;
  settings.usersDir = scratch / "users";
  EXPECT_EQ(FindStartupProblem(settings), CannotFindUsersDirText(settings.usersDir));
  EXPECT_EQ(CannotFindUsersDirText("/u"),
            "Cannot find users directory \"/u\".\r\n\r\nIf the directory does not exist, please create it and "
            "verify that all users of this product have READ/WRITE/DELETE/LIST access to it.*");
}

TEST(StartupChecks, SharedModeProbesTheUsersDirectoryAndLeavesNothingBehind) {
  ScratchDirectory scratch;
  StartupCheckSettings settings;
  settings.requireMediaDir = false;
  settings.sharedUsersDirectory = true;
  settings.usersDir = scratch.MakeDirectory("users");
  EXPECT_EQ(FindStartupProblem(settings), std::nullopt);
  // The access check has to try out real file operations, and whatever it creates must be gone
  // again afterwards.
  EXPECT_TRUE(std::filesystem::is_empty(settings.usersDir));
}

// Files cannot be created in /proc, not even by root.
TEST(StartupChecks, UsersDirectoryWhereNoFileCanBeMadeHasNoAccess) {
  StartupCheckSettings settings;
  settings.requireMediaDir = false;
  settings.sharedUsersDirectory = true;
  // The directory itself exists, so the check gets past the missing-directory answer and fails on
  // access.
  settings.usersDir = "/proc/self";
  EXPECT_EQ(FindStartupProblem(settings), NoAccessUsersDirText("/proc/self"));
  EXPECT_EQ(NoAccessUsersDirText("/u"), "No READ/WRITE/DELETE/LIST access to users directory \"/u\".");
}

// Both directories are at fault here, but only the media problem is reported.
TEST(StartupChecks, MediaProblemComesBeforeTheUsersDirectory) {
  ScratchDirectory scratch;
  StartupCheckSettings settings;
  settings.sharedUsersDirectory = true;
  settings.mediaDir = MediaDirWith(scratch, {});
  settings.usersDir = scratch / "missing";
  EXPECT_EQ(FindStartupProblem(settings), InvalidMediaDirText(settings.mediaDir));
  EXPECT_EQ(InvalidMediaDirText("/m"), "Invalid media directory \"/m\" (cannot find media files or file media.dir).");
}

// Without a star at the end, a blank line and the request to correct the error are added.
TEST(StartupError, TextWithoutMarkAsksForACorrection) {
  EXPECT_EQ(StartupErrorBoxText("No READ access to media directory \"/m\"."),
            "No READ access to media directory \"/m\".\r\n\r\nPlease correct the error and try again.");
}

// The star means that the text already says what to do: it is cut off and nothing is added. A lone
// star therefore leaves an empty text.
TEST(StartupError, MarkIsRemovedAndNothingAdded) {
  EXPECT_EQ(StartupErrorBoxText("Check the CD.*"), "Check the CD.");
  EXPECT_EQ(StartupErrorBoxText("*"), "");
}

TEST(StartupError, IsAnErrorBox) {
  plat::RecordingDialogs boxes;
  plat::ScopedDialogs scoped(boxes);
  // This text ends in a star, so the test also shows that the mark is removed on the way to the
  // box.
  ShowStartupError(CannotFindUsersDirText("/u"));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].kind, plat::BoxKind::Error);
  EXPECT_EQ(boxes.Boxes()[0].text, StartupErrorBoxText(CannotFindUsersDirText("/u")));
  EXPECT_FALSE(boxes.Boxes()[0].text.ends_with("*"));
}

}  // namespace
}  // namespace vx
