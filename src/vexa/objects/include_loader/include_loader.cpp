#include "vexa/objects/include_loader/include_loader.h"

#include "platform/text/ansi_text.h"
#include "vexa/core/debug_log.h"
#include "vexa/res/res_manager.h"

namespace vx {
namespace {

// The extension of the name's last component, from its last "." on.
std::string_view Extension(std::string_view name) {
  const size_t dot = name.find_last_of(".\\/:");
  if (dot == std::string_view::npos || name[dot] != '.') return {};
  return name.substr(dot);
}

std::string ChainText(const std::vector<std::string>& chain) {
  std::string text;
  for (size_t i = 0; i < chain.size(); ++i) text += (i > 0 ? " -> \"" : "\"") + chain[i] + "\"";
  return text;
}

[[noreturn]] void Fail(const std::string& text) {
  TryWriteDebugLog(text);
  throw EVxResError(text);
}

void Expand(std::string_view name, const TVxLineLoader& loadLines, std::vector<std::string>& chain,
            std::vector<std::string>& out) {
  const std::vector<std::string> lines = loadLines(name);
  out.reserve(out.size() + lines.size() + 2);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!line.starts_with(kIncludePrefix)) {
      out.push_back(line);
      continue;
    }
    const std::string include = line.substr(kIncludePrefix.size());
    if (Extension(include) != kIncludeExtension) {
      out.push_back(line);
      continue;
    }
    chain.push_back(include);
    for (size_t open = 0; open + 1 < chain.size(); ++open) {
      if (plat::AnsiSameText(chain[open], include)) Fail(IncludeCycleText(chain));
    }
    if (static_cast<int>(chain.size()) - 1 > kMaxIncludeDepth) Fail(IncludesTooDeepText(chain));
    out.push_back(std::string(kLineMarkerPrefix) + include + " 1");
    Expand(include, loadLines, chain, out);
    out.push_back(std::string(kLineMarkerPrefix) + std::string(name) + " " + std::to_string(i + 2));
    chain.pop_back();
  }
}

}  // namespace

std::string IncludeCycleText(const std::vector<std::string>& chain) {
  return "Include cycle: " + ChainText(chain);
}

std::string IncludesTooDeepText(const std::vector<std::string>& chain) {
  return "Includes nested too deeply: " + ChainText(chain);
}

std::vector<std::string> ExpandIncludes(std::string_view name, const TVxLineLoader& loadLines) {
  std::vector<std::string> chain{std::string(name)};
  std::vector<std::string> out;
  Expand(name, loadLines, chain, out);
  return out;
}

std::vector<std::string> LoadTextWithIncludes(TVxResManager& resources, std::string_view name) {
  return ExpandIncludes(name,
                        [&](std::string_view file) { return resources.LoadStringsResource(file); });
}

}  // namespace vx
