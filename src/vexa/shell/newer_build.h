#pragma once

// The developer's notice that a newer build of the program is available. The newest build is
// the program file named by the ini setting "DeveloperBuildFile" (section "Settings" beside the
// executable; empty by default, which means no check).

#include <string>
#include <string_view>

namespace vx {

inline constexpr std::string_view kDeveloperBuildFileKey = "DeveloperBuildFile";

std::string NewerBuildText(std::string_view buildFile);

// True when both files carry a build stamp and the build file's is the later one.
bool IsNewerBuildAvailable(std::string_view runningFile, std::string_view buildFile);

// Only in developer mode: an information box when the build file is newer than this program.
void CheckNewerBuild();

}  // namespace vx
