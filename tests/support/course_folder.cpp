/*
 * Lays out on disk what a separate run of the program needs, and supplies the environment to start
 * it with. The constructor builds the complete tree under the scratch directory; the Add and
 * Remove methods then vary it for one test.
 */
#include "support/course_folder.h"

#include <sys/stat.h>

#include <filesystem>

namespace vexa_test {

namespace fs = std::filesystem;

CourseFolder::CourseFolder(const std::string& program, const std::string& oggAudioLibrary) {
  root_.MakeDirectory("kolt.img");
  // copy_file creates no directories, so kolt.img has to exist by now; it throws when the source
  // is missing.
  fs::copy_file(program, ProgramPath());
  fs::copy_file(oggAudioLibrary, root_ / "kolt.img/liboggaudio.so");
  root_.Write("kolt.img/kolt.ini",
              "[Settings]\r\nMediaDir=" + (root_ / "media") + "\r\nUsersDir=" + (root_ / "users") + "\r\n");
  root_.MakeDirectory("kolt.vxa");
  root_.Write("media/media.dir");
  root_.MakeDirectory("users");
  // The XDG specification wants the runtime directory open to its owner alone, and chmod sets that
  // mode whatever the umask is.
  for (const char* dir : {"xdg/runtime", "xdg/data", "xdg/state", "xdg/config"}) {
    ::chmod(root_.MakeDirectory(dir).c_str(), 0700);
  }
}

void CourseFolder::AddResource(std::string_view name, std::string_view bytes) const {
  root_.Write("kolt.vxa/" + std::string(name), bytes);
}

void CourseFolder::AddMediaFile(std::string_view name, std::string_view bytes) const {
  root_.Write("media/" + std::string(name), bytes);
}

void CourseFolder::RemoveMediaMarker() const { fs::remove(root_ / "media/media.dir"); }

void CourseFolder::RemoveOggAudioLibrary() const { fs::remove(root_ / "kolt.img/liboggaudio.so"); }

EnvironmentChanges CourseFolder::Environment() const {
  return {{"XDG_RUNTIME_DIR", RuntimeDirectory()},
          {"XDG_DATA_HOME", root_ / "xdg/data"},
          {"XDG_STATE_HOME", root_ / "xdg/state"},
          {"XDG_CONFIG_HOME", root_ / "xdg/config"},
          {"SDL_AUDIODRIVER", "dummy"}};
}

}  // namespace vexa_test
