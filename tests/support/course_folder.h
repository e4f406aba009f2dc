#pragma once

// A runnable course in a scratch directory, laid out as the build lays out the demo: the folder
// kolt.img holds a copy of the program, the Ogg audio library and kolt.ini (MediaDir and
// UsersDir point to the folders media and users beside it), and the directory part kolt.vxa
// holds the course's resources. The course brings its own XDG directories, so that runs of
// the program in parallel do not meet (the single-instance guard lives in the runtime one).

#include <string>
#include <string_view>

#include "support/program_run.h"
#include "support/scratch_directory.h"

namespace vexa_test {

class CourseFolder {
 public:
  // Copies the program and the library; the media directory holds "media.dir".
  CourseFolder(const std::string& program, const std::string& oggAudioLibrary);

  // A file of the directory part, or of the media directory.
  void AddResource(std::string_view name, std::string_view bytes) const;
  void AddMediaFile(std::string_view name, std::string_view bytes) const;
  void RemoveMediaMarker() const;
  void RemoveOggAudioLibrary() const;

  std::string ProgramPath() const { return root_ / "kolt.img/kolt"; }
  std::string RuntimeDirectory() const { return root_ / "xdg/runtime"; }
  std::string Path(std::string_view relative) const { return root_ / relative; }

  // The course's XDG directories and silent audio.
  EnvironmentChanges Environment() const;

 private:
  ScratchDirectory root_;
};

}  // namespace vexa_test
