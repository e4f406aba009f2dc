#include "vexa/res/res_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ka/ark_reader.h"
#include "ka/debug.h"
#include "platform/clock/clock.h"
#include "platform/fs/file_system.h"
#include "platform/picture/picture.h"
#include "platform/picture/picture_error.h"
#include "support/ark_writer.h"
#include "support/picture_writer.h"
#include "support/recording_dialogs.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "vexa/res/archive_discovery.h"
#include "vexa/res/archive_location.h"
#include "vexa/res/ini_settings.h"

namespace vx {
namespace {

using vexa_test::ArkWriter;
using vexa_test::ScratchDirectory;

// Cuts the buffer to the number of bytes Read delivered, so a short read shows as a shorter string
// rather than as trailing zeros.
std::string ReadWhole(ka::Stream& stream) {
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  return bytes;
}

// A 2 x 2 bitmap, red and green on top, blue and white below.
std::string SmallBmp() {
  vexa_test::BmpSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.bits = 24;
  // Rows are stored bottom-up in blue, green, red order, and each 6-byte row is padded to 8, which
  // makes 16 bytes in all. The length is given explicitly because the data holds NUL bytes.
  spec.pixels = std::string("\xFF\x00\x00\xFF\xFF\xFF\0\0\x00\x00\xFF\x00\xFF\x00\0\0", 16);
  return vexa_test::WriteBmp(spec);
}

// A single colour over an 8 x 8 picture keeps the lossy compression close to the input, so tests
// can compare with a small tolerance.
std::string SolidJpeg(int red, int green, int blue) {
  std::string pixels;
  for (int i = 0; i < 8 * 8; ++i) pixels += {static_cast<char>(red), static_cast<char>(green), static_cast<char>(blue)};
  return vexa_test::EncodeJpeg(8, 8, vexa_test::JpegPixels::Rgb, pixels);
}

// Keeps the format and the file that the manager hands it. A file that does not start as its
// format's files do raises the picture error, as the decoders do, and changes nothing.
class RecordedPicture final : public plat::Picture {
 public:
  void Decode(plat::PictureFormat decodedFormat, const void* data, size_t size) override {
    std::string file(static_cast<const char*>(data), size);
    if (!file.starts_with(decodedFormat == plat::PictureFormat::Jpeg ? "\xFF\xD8" : "BM"))
      throw plat::EPictureError("damaged");
    format = decodedFormat;
    bytes = std::move(file);
  }

  std::optional<plat::PictureFormat> format;
  std::string bytes;
};

// A course beside the program "Course/kolt": an archive with a patch part (method 3), a media
// directory named by the ini file, and the manager over both.
class ResManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order of these Add calls matters: tests use base_.Entries() by index, with intro.jpg at
    // 0, ball.bmp at 2 and voice.ogg at 3.
    base_.Add("intro.jpg", SolidJpeg(0, 0, 255)).Add("intro.bmp", SmallBmp()).Add("ball.bmp", SmallBmp());
    base_.Add("voice.ogg", "OggS voice").Add("main.sce", "//!type JI3\r\nline two\rline three\n");
    // "../up.jpg" really is stored in the archive, so tests can show that the name is refused for
    // its form and not because it is missing.
    base_.Add("damaged.jpg", "not a picture").Add("notes.txt", "base notes").Add("../up.jpg", SolidJpeg(0, 0, 0));
    // Differs from the base item only in case, and must replace it.
    patch_.Add("NOTES.TXT", "patched notes");
    WriteCourse();
    scratch_.Write("Course/kolt.ini", "[Settings]\r\nMediaDir=media\r\n");
    scratch_.Write("Course/media/help.htm", "<html>help</html>");
    scratch_.Write("Course/media/only.wav", "RIFF wav");
    scratch_.Write("Course/media/both.wav", "RIFF wav");
    scratch_.Write("Course/media/both.ogg", "OggS media");
    scratch_.Write("Course/media/voice.wav", "RIFF voice");
    scratch_.Write("Course/media/picture.img", "a file named like a logical picture");
    scratch_.Write("Course/secret.txt", "outside the media directory");
  }

  void WriteCourse() {
    scratch_.Write("Course/kolt.vxa", base_.Bytes());
    scratch_.Write("Course/kolt.x01", patch_.Bytes());
  }

  // The callbacks capture the fixture and run later, with createArchiveSet called again at each
  // reload, so the fixture must outlive the manager.
  TVxResServices Services() {
    TVxResServices services;
    services.createArchiveSet = [this] { return CreateArchiveSet(scratch_ / "Course/kolt", dialogs_); };
    services.findMediaFile = [this](std::string_view name) { return ini_.FindMediaFile(name); };
    return services;
  }

  // Creates the manager at first use, so a test can still change files beforehand. A test that
  // needs the archives loaded at a given moment has to call this explicitly.
  TVxResManager& Manager() {
    if (!manager_) manager_ = std::make_unique<TVxResManager>(Services());
    return *manager_;
  }

  ScratchDirectory scratch_;
  ArkWriter base_{3};
  ArkWriter patch_{3};
  plat::RecordingDialogs dialogs_;
  // Members are constructed before SetUp runs, so kolt.ini does not exist yet when this object is
  // built.
  TVxIniSettings ini_{scratch_ / "Course/kolt.ini", scratch_ / "Course"};
  // Declared last and so destroyed first, while the objects its callbacks use still exist.
  std::unique_ptr<TVxResManager> manager_;
};

// An empty stored name means that no archive item answers to the name.
struct ResolveCase {
  const char* label;
  const char* name;
  const char* stored;
};

class ResolveTest : public ResManagerTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveTest, ChoosesTheStoredNameByExtension) {
  EXPECT_EQ(Manager().ResolveResourceName(GetParam().name), GetParam().stored);
}

// For ".img" the JPEG is tried before the bitmap. Only the extension is replaced, so "INTRO.IMG"
// gives "INTRO.jpg" in the caller's spelling although the archive holds "intro.jpg". Media files
// do not count here: "only.aud" and "help.htm" resolve to nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, ResolveTest,
    ::testing::Values(ResolveCase{"PictureJpegFirst", "intro.img", "intro.jpg"},
                      ResolveCase{"PictureBitmap", "ball.img", "ball.bmp"},
                      ResolveCase{"PictureCase", "INTRO.IMG", "INTRO.jpg"},
                      ResolveCase{"Audio", "voice.aud", "voice.ogg"},
                      ResolveCase{"AudioOnlyInMedia", "only.aud", ""},
                      ResolveCase{"StoredUnderItself", "main.sce", "main.sce"},
                      ResolveCase{"StoredPictureByItsOwnName", "intro.bmp", "intro.bmp"},
                      ResolveCase{"MediaOnly", "help.htm", ""},
                      ResolveCase{"Missing", "nothing.img", ""},
                      ResolveCase{"Parent", "..\\kolt.vxa", ""},
                      ResolveCase{"ParentEvenInsideAnArchive", "../up.jpg", ""}),
    [](const auto& info) { return std::string(info.param.label); });

struct ExistsCase {
  const char* label;
  const char* name;
  bool exists;
};

class ExistsTest : public ResManagerTest, public ::testing::WithParamInterface<ExistsCase> {};

TEST_P(ExistsTest, CountsArchivesAndMediaFiles) { EXPECT_EQ(Manager().ResourceExists(GetParam().name), GetParam().exists); }

// Existence is wider than resolution, since media files count too. "picture.img" exists only
// because a media file has that literal name; "help.img" does not, as neither a matching picture
// nor such a file is there.
INSTANTIATE_TEST_SUITE_P(
    Names, ExistsTest,
    ::testing::Values(ExistsCase{"InArchive", "main.sce", true}, ExistsCase{"PictureInArchive", "intro.img", true},
                      ExistsCase{"MediaFile", "help.htm", true}, ExistsCase{"MediaFileOtherCase", "HELP.HTM", true},
                      ExistsCase{"AudioAsMediaWav", "only.aud", true}, ExistsCase{"AudioAsMediaOgg", "both.aud", true},
                      ExistsCase{"PictureNamedAsMediaFile", "picture.img", true},
                      ExistsCase{"PictureNotInArchives", "help.img", false}, ExistsCase{"Missing", "none.txt", false},
                      ExistsCase{"OutsideTheMediaDirectory", "..\\secret.txt", false},
                      ExistsCase{"AbsolutePath", "/etc/passwd", false}),
    [](const auto& info) { return std::string(info.param.label); });

// Both parts hold the notes under different case, and the patch wins over the base archive.
TEST_F(ResManagerTest, OpensArchiveItemsNewestPartFirst) {
  EXPECT_EQ(ReadWhole(*Manager().OpenResource("notes.txt")), "patched notes");
  EXPECT_EQ(ReadWhole(*Manager().OpenResource("voice.ogg")), "OggS voice");
}

TEST_F(ResManagerTest, AFileOnlyTheMediaDirectoryHoldsOpensFromThere) {
  EXPECT_EQ(ReadWhole(*Manager().OpenResource("Help.htm")), "<html>help</html>");
}

// The message repeats the name exactly as the caller wrote it, backslash included. "../up.jpg"
// fails like the others even though the archive contains it.
TEST_F(ResManagerTest, OpeningAnUnknownOrEscapingNameFails) {
  for (const char* name : {"none.txt", "..\\secret.txt", "../secret.txt", "../up.jpg"}) {
    try {
      Manager().OpenResource(name);
      FAIL() << name;
    } catch (const ka::EResourceNotFound& e) {
      EXPECT_EQ(e.Message(), "Resource \"" + std::string(name) + "\" not found");
    }
  }
}

// The result is either an encoded archive location, which ParseArchiveLocation splits into path,
// offset and size, or a plain media path, or empty. The archive's voice.ogg wins over the media
// directory's voice.wav; inside the media directory, both.ogg wins over both.wav.
TEST_F(ResManagerTest, ArchiveAudioWinsOverMediaAudioAndOggOverWav) {
  bool isOgg = false;
  std::optional<ArchiveLocation> location = ParseArchiveLocation(Manager().FindAudioFile("voice.aud", isOgg));
  ASSERT_TRUE(location);
  EXPECT_TRUE(isOgg);
  EXPECT_EQ(location->path, scratch_ / "Course/kolt.vxa");
  // Index 3 is voice.ogg in the order in which SetUp added the items.
  const ArkWriter::Entry& voice = base_.Entries()[3];
  EXPECT_EQ(location->offset, voice.offset);
  EXPECT_EQ(location->size, voice.size);

  EXPECT_EQ(Manager().FindAudioFile("both.aud", isOgg), scratch_ / "Course/media/both.ogg");
  EXPECT_TRUE(isOgg);
  EXPECT_EQ(Manager().FindAudioFile("only.aud", isOgg), scratch_ / "Course/media/only.wav");
  EXPECT_FALSE(isOgg);
  EXPECT_EQ(Manager().FindAudioFile("none.aud", isOgg), "");
  // Only logical ".aud" names are looked up here, so the stored name gives nothing although the
  // item exists.
  EXPECT_EQ(Manager().FindAudioFile("voice.ogg", isOgg), "");
  EXPECT_FALSE(isOgg);
}

// Items inside an archive file have no path of their own, and media files are not reported either;
// directory parts are the case that gives a path.
TEST_F(ResManagerTest, ArchiveItemsHaveNoRealFileName) {
  EXPECT_EQ(Manager().GetFileName("intro.img"), "");
  EXPECT_EQ(Manager().GetFileName("help.htm"), "");
}

// The list is sorted without regard to case and holds the notes once, in the patch's spelling. It
// also shows "../up.jpg", which cannot be opened.
TEST_F(ResManagerTest, ListsTheItemsOfAllParts) {
  EXPECT_EQ(Manager().ListResources(), (std::vector<std::string>{"../up.jpg", "ball.bmp", "damaged.jpg", "intro.bmp",
                                                                 "intro.jpg", "main.sce", "NOTES.TXT", "voice.ogg"}));
  EXPECT_TRUE(Manager().HasPartWithExt("x01"));
  EXPECT_FALSE(Manager().HasPartWithExt("x02"));
}

// The text mixes "\r\n", "\r" and "\n". Each ends one line, and the final "\n" adds no empty line
// after it.
TEST_F(ResManagerTest, LoadsTextLinesAtEveryKindOfLineEnd) {
  EXPECT_EQ(Manager().LoadStringsResource("main.sce"), (std::vector<std::string>{"//!type JI3", "line two", "line three"}));
}

TEST_F(ResManagerTest, HandsJpegAndBitmapPicturesToThePicture) {
  RecordedPicture picture;
  Manager().LoadImageResource(picture, "intro.img");
  EXPECT_EQ(picture.format, plat::PictureFormat::Jpeg);
  EXPECT_EQ(picture.bytes, SolidJpeg(0, 0, 255));
  Manager().LoadImageResource(picture, "Ball.IMG");
  EXPECT_EQ(picture.format, plat::PictureFormat::Bmp);
  EXPECT_EQ(picture.bytes, SmallBmp());
  EXPECT_EQ(Manager().ImageCount(), 2);
  EXPECT_EQ(Manager().ImageBytes(), base_.Entries()[0].size + base_.Entries()[2].size);
}

struct PictureFailure {
  const char* label;
  const char* name;
  const char* message;
};

class PictureFailureTest : public ResManagerTest, public ::testing::WithParamInterface<PictureFailure> {};

TEST_P(PictureFailureTest, FailsWithTheTextAndLeavesThePicture) {
  RecordedPicture picture;
  try {
    Manager().LoadImageResource(picture, GetParam().name);
    FAIL() << "loaded";
  } catch (const EVxResError& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
  EXPECT_FALSE(picture.format.has_value());
}

// "intro.jpg" is stored but still refused, because pictures must be asked for as ".img". For a
// missing picture the message names both files that were tried.
INSTANTIATE_TEST_SUITE_P(
    Names, PictureFailureTest,
    ::testing::Values(PictureFailure{"NotImg", "intro.jpg", "Illegal image name \"intro.jpg\" (image's extension must be .img)."},
                      PictureFailure{"Missing", "gone.img",
                                     "Error loading image \"gone.img\".\r\n(Image \"gone.jpg\" or \"gone.bmp\" not found.)"},
                      PictureFailure{"Escaping", "../up.img",
                                     "Error loading image \"../up.img\".\r\n(Image \"../up.jpg\" or \"../up.bmp\" not found.)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResManagerTest, ADamagedPictureRaisesThePicturesErrorAndLeavesThePicture) {
  RecordedPicture picture;
  EXPECT_THROW(Manager().LoadImageResource(picture, "damaged.img"), plat::EPictureError);
  EXPECT_FALSE(picture.format.has_value());
}

// The copy is kept under the resolved name, so prefetching "ball.img" serves an open of
// "BALL.BMP". That open takes the copy away, and the next one reads the archive again: ImageCount
// ends at 2, for the prefetch and the second open, with the hit not counted.
TEST_F(ResManagerTest, APrefetchedCopyServesExactlyOneOpen) {
  Manager().PrefetchResource("ball.img");
  EXPECT_EQ(Manager().ImageCount(), 1);  // the prefetch read the archive
  EXPECT_EQ(Manager().PrefetchCount(), 1);
  EXPECT_EQ(Manager().PrefetchBytes(), base_.Entries()[2].size);
  EXPECT_EQ(ReadWhole(*Manager().OpenResource("BALL.BMP")), SmallBmp());
  EXPECT_EQ(Manager().PrefetchHits(), 1);
  EXPECT_EQ(Manager().PrefetchCount(), 0);
  EXPECT_EQ(ReadWhole(*Manager().OpenResource("ball.bmp")), SmallBmp());
  EXPECT_EQ(Manager().PrefetchHits(), 1);
  EXPECT_EQ(Manager().ImageCount(), 2);
}

// The duplicate check ignores case. Taking the copy frees the name for another prefetch.
TEST_F(ResManagerTest, PrefetchingTwiceFailsUntilTheCopyIsTaken) {
  Manager().PrefetchResource("ball.img");
  try {
    Manager().PrefetchResource("BALL.img");
    FAIL() << "prefetched twice";
  } catch (const EVxResError& e) {
    EXPECT_EQ(e.Message(), "ERROR: Resource \"BALL.img\" is already prefetched.");
  }
  EXPECT_EQ(Manager().PrefetchCount(), 1);
  // Opening alone takes the copy, even though the returned stream is dropped unread.
  Manager().OpenResource("ball.bmp");
  EXPECT_NO_THROW(Manager().PrefetchResource("ball.img"));
}

// "help.htm" can be opened from the media directory, but only archive items can be prefetched.
TEST_F(ResManagerTest, PrefetchingAnUnknownNameFails) {
  try {
    Manager().PrefetchResource("help.htm");
    FAIL() << "prefetched";
  } catch (const EVxResError& e) {
    EXPECT_EQ(e.Message(), "ERROR: Cannot prefetch resource \"help.htm\".");
  }
}

TEST_F(ResManagerTest, LoadingAPictureTakesItsPrefetchedCopy) {
  Manager().PrefetchResource("INTRO.IMG");
  RecordedPicture picture;
  Manager().LoadImageResource(picture, "intro.img");
  EXPECT_EQ(picture.bytes, SolidJpeg(0, 0, 255));
  EXPECT_EQ(Manager().PrefetchHits(), 1);
  EXPECT_EQ(Manager().ImageCount(), 1);
}

// The list shows stored names, not the logical names asked for. Opening main.sce scores one hit,
// so the final zero shows that clearing resets the hit counter as well as dropping the copies.
TEST_F(ResManagerTest, ListsTheWaitingCopiesAndClearsThem) {
  EXPECT_EQ(Manager().PrefetchListText(), "");
  Manager().PrefetchResource("intro.img");
  EXPECT_EQ(Manager().PrefetchListText(), "(intro.jpg)");
  Manager().PrefetchResource("main.sce");
  EXPECT_EQ(Manager().PrefetchListText(), "(intro.jpg, main.sce)");
  Manager().OpenResource("main.sce");
  Manager().ClearPrefetch();
  EXPECT_EQ(Manager().PrefetchListText(), "");
  EXPECT_EQ(Manager().PrefetchHits(), 0);
}

// The first call builds the manager before the x02 part exists, so the part can only be found by
// the reload. Copies already prefetched survive the change of archive set.
TEST_F(ResManagerTest, ReloadingFindsNewPartsAndKeepsTheCopies) {
  Manager().PrefetchResource("main.sce");
  scratch_.Write("Course/kolt.x02", ArkWriter(1).Add("new.txt", "new").Bytes());
  Manager().ReloadArchives();
  EXPECT_TRUE(Manager().HasPartWithExt("x02"));
  EXPECT_EQ(ReadWhole(*Manager().OpenResource("new.txt")), "new");
  EXPECT_EQ(Manager().PrefetchCount(), 1);
}

// One unreadable part makes the whole reload fail, and the earlier set is not kept: even items
// from intact parts are gone until a later reload succeeds.
TEST_F(ResManagerTest, AFailedReloadLeavesAnEmptySetUntilTheNext) {
  // Builds the manager while the parts are still intact, so that the reload and not the
  // constructor meets the bad one.
  Manager();
  scratch_.Write("Course/kolt.x02", "ARK2\x09");
  EXPECT_THROW(Manager().ReloadArchives(), ka::Exception);
  EXPECT_FALSE(Manager().ResourceExists("main.sce"));
  EXPECT_EQ(Manager().ListResources(), std::vector<std::string>());
  plat::RemoveFile(scratch_ / "Course/kolt.x02");
  Manager().ReloadArchives();
  EXPECT_TRUE(Manager().ResourceExists("main.sce"));
}

TEST_F(ResManagerTest, InDeveloperModeFailuresGoToTheDebugLog) {
  vexa_test::ScopedEnvironment state("XDG_STATE_HOME", scratch_ / "state");
  ka::SetDeveloperModeForTesting(true);
  EXPECT_THROW(Manager().OpenResource("none.txt"), ka::EResourceNotFound);
  EXPECT_THROW(Manager().PrefetchResource("none.txt"), EVxResError);
  // Removes the override altogether instead of forcing the mode off, so later tests see the normal
  // setting.
  ka::SetDeveloperModeForTesting(std::nullopt);
  std::string log = vexa_test::ReadWholeFile(scratch_ / "state/vexa/vexa.log");
  // The logged text is worded differently from the exception's message, so both need changing if
  // the wording changes.
  EXPECT_NE(log.find("Error loading resource \"none.txt\".\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("ERROR: Cannot prefetch resource \"none.txt\".\r\n"), std::string::npos) << log;
}

// Directory parts, as beside a program in a folder named "*.img"; one of them lies below a
// folder whose name holds "@" and digits.
class DirectoryResManagerTest : public ::testing::Test {
 protected:
  // The program lies inside "Course.img" and its part "course.vxa" beside that folder: the part is
  // found by the folder's name without the extension, in any case.
  void SetUp() override {
    scratch_.Write("Da@1,2ta/course.vxa/pic.jpg", SolidJpeg(255, 0, 0));
    scratch_.Write("Da@1,2ta/course.vxa/lesson.sce", "x");
    scratch_.Write("Da@1,2ta/Course.img/kolt", "");
  }

  // Returning by value works because the callbacks capture the fixture, not the manager. There is
  // no media directory, so that lookup gives an empty path.
  TVxResManager Manager() {
    TVxResServices services;
    services.createArchiveSet = [this] { return CreateArchiveSet(scratch_ / "Da@1,2ta/Course.img/kolt", dialogs_); };
    services.findMediaFile = [](std::string_view) { return std::string(); };
    return TVxResManager(services);
  }

  ScratchDirectory scratch_;
  plat::RecordingDialogs dialogs_;
};

// "PIC.img" resolves to the real file with its spelling on disk. "<DIRVXA_TEST>" gives a path
// below the directory part although no such file was written, whereas an ordinary missing name
// gives an empty string.
TEST_F(DirectoryResManagerTest, GivesTheRealFileOfADirectoryPartEvenWithAnAtInItsPath) {
  TVxResManager manager = Manager();
  EXPECT_EQ(manager.GetFileName("PIC.img"), scratch_ / "Da@1,2ta/course.vxa/pic.jpg");
  EXPECT_EQ(manager.GetFileName("<DIRVXA_TEST>"), scratch_ / "Da@1,2ta/course.vxa/<DIRVXA_TEST>");
  EXPECT_EQ(manager.GetFileName("missing.sce"), "");
}

struct SwitchCase {
  const char* label;
  std::vector<std::string> arguments;
  bool given;
};

class SlowloadSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SlowloadSwitchTest, IsTheExactWordAfterADashOrASlash) {
  EXPECT_EQ(SlowloadSwitchGiven(GetParam().arguments), GetParam().given);
}

// The word must match exactly, case included, after a single dash or slash; a bare word or a
// double dash does not count.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SlowloadSwitchTest,
    ::testing::Values(SwitchCase{"Dash", {"-slowload"}, true}, SwitchCase{"Slash", {"x", "/slowload"}, true},
                      SwitchCase{"OtherCase", {"-SlowLoad"}, false}, SwitchCase{"Bare", {"slowload"}, false},
                      SwitchCase{"DoubleDash", {"--slowload"}, false}, SwitchCase{"None", {}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Slowload on a fake clock that moves 50 ms at every reading.
class SlowloadTest : public ResManagerTest {
 protected:
  void SetUp() override {
    // A picture of 500,000 bytes: a small bitmap with room after its pixels.
    std::string big = SmallBmp();
    // The padding raises the item's size without changing the picture, which still decodes as 2 x
    // 2.
    big.resize(500000, '\0');
    base_.Add("big.bmp", big);
    // Runs after big.bmp is added, because the base SetUp writes the archive to disk. The extra
    // item also shifts the indices in base_.Entries() by one for this fixture.
    ResManagerTest::SetUp();
    // Each reading moves the clock on, so a loop that waits for a tick count ends without real
    // time passing.
    plat::SetTickCountOverride([this] { return tick_ += 50; });
    TVxResServices services = Services();
    services.slowload = true;
    // Set directly, since Manager() would otherwise create a manager without slowload.
    manager_ = std::make_unique<TVxResManager>(services);
  }
  // The override captures this fixture and must be gone before the fixture is destroyed.
  void TearDown() override { plat::SetTickCountOverride({}); }

  // The fake milliseconds that passed during the call.
  template <typename Call>
  uint32_t Elapsed(Call call) {
    // Reads the counter itself and not the clock, so measuring adds no ticks.
    uint32_t before = tick_;
    call();
    return tick_ - before;
  }

  uint32_t tick_ = 1000;
};

TEST_F(SlowloadTest, APictureFromTheArchivesTakesAsLongAsASlowMedium) {
  RecordedPicture picture;
  uint32_t elapsed = Elapsed([&] { Manager().LoadImageResource(picture, "big.img"); });
  EXPECT_GE(elapsed, 2000u);
  EXPECT_LE(elapsed, 2100u);
}

TEST_F(SlowloadTest, APrefetchedPictureLoadsWithoutWaiting) {
  uint32_t prefetch = Elapsed([&] { Manager().PrefetchResource("big.img"); });
  EXPECT_GE(prefetch, 2000u);
  RecordedPicture picture;
  uint32_t load = Elapsed([&] { Manager().LoadImageResource(picture, "big.img"); });
  EXPECT_LT(load, 200u);
  EXPECT_EQ(picture.bytes.size(), 500000u);
}

}  // namespace
}  // namespace vx
