#include "vexa/script/script_class.h"

#include "ka/assertion.h"

namespace vx {

TVxClass::TVxClass(std::string name, const std::vector<TVxUsageLine>& usageLines)
    : name_(std::move(name)) {
  for (const TVxUsageLine& line : usageLines) {
    usageLines_.push_back(line.text);
    const size_t blank = line.text.find(' ');
    std::string command = line.text.substr(0, blank);
    std::string spec = blank == std::string::npos ? std::string() : line.text.substr(blank + 1);
    TVxMethod method(command, std::move(spec), line.handler);
    ka::Assert(methods_.Add(command, std::move(method)), kCommandTablesUnit);
  }
}

}  // namespace vx
