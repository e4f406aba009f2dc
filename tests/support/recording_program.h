#pragma once

// A small generated shell script that stands in for a program the player starts: it writes its
// working directory and then each argument, one per line, to a record file. It needs no PATH. Tests start it
// through the process layer (never through a shell of their own) and read the record back.

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace vexa_test {

class RecordingProgram {
 public:
  // Writes the script at path (made executable, parents created); it records into path + ".record".
  explicit RecordingProgram(std::string path) : path_(std::move(path)), record_(path_ + ".record") {
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    std::ofstream(path_) << "#!/bin/sh\n"
                         << "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                         << record_ << ".part' && /bin/mv '" << record_ << ".part' '" << record_
                         << "'\n";
    ::chmod(path_.c_str(), 0755);
  }

  const std::string& Path() const { return path_; }

  // The working directory and the arguments of the run, once the record is complete; empty
  // when none appears within a generous wait (a program that was never started).
  std::vector<std::string> WaitForRecord(std::chrono::seconds wait = std::chrono::seconds(20)) const {
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (!std::filesystem::exists(record_)) {
      if (std::chrono::steady_clock::now() > deadline) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> lines;
    std::ifstream in(record_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::string path_;
  std::string record_;
};

}  // namespace vexa_test
