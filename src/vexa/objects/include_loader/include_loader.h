#pragma once

// Text resources with their includes expanded, as scene scripts and the configuration load them:
// a line "#include name.inc" is replaced by the lines of that resource, between markers that let
// the interpreter map every line back to its file and line number:
//   //!line name.inc 1
//   ...the included lines, their own includes expanded...
//   //!line including-file n      (n: the number of the line after the #include line)

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class TVxResManager;

inline constexpr std::string_view kIncludePrefix = "#include ";
inline constexpr std::string_view kIncludeExtension = ".inc";  // exactly, case-sensitive
inline constexpr std::string_view kLineMarkerPrefix = "//!line ";
// How many includes may be open inside each other.
inline constexpr int kMaxIncludeDepth = 32;

using TVxLineLoader = std::function<std::vector<std::string>(std::string_view name)>;

// The lines of the resource with every include expanded. An include of a file that is already
// being expanded, directly or through others, and includes nested deeper than kMaxIncludeDepth
// raise EVxResError naming the chain of files; the loader's errors travel on.
std::vector<std::string> ExpandIncludes(std::string_view name, const TVxLineLoader& loadLines);

// The same through the resource manager.
std::vector<std::string> LoadTextWithIncludes(TVxResManager& resources, std::string_view name);

// Include cycle: "a.sce" -> "b.inc" -> "a.sce"; Includes nested too deeply: ...
std::string IncludeCycleText(const std::vector<std::string>& chain);
std::string IncludesTooDeepText(const std::vector<std::string>& chain);

}  // namespace vx
