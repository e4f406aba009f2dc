#include "vexa/script/script_processor.h"

#include <algorithm>
#include <charconv>

#include "ka/assertion.h"
#include "ka/debug.h"
#include "ka/str_to_int.h"
#include "ka/text_utils.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/ansi_text.h"
#include "vexa/core/debug_log.h"
#include "vexa/core/list_items.h"
#include "vexa/core/split_params.h"
#include "vexa/res/app_vars.h"
#include "vexa/res/ini_settings.h"
#include "vexa/script/sc_string_list.h"
#include "vexa/vm/bytecode_guard.h"

namespace vx {
namespace {

constexpr std::string_view kCommentStart = "//";
constexpr std::string_view kSourceMarker = "//!line ";
constexpr std::string_view kNoWarningDirective = "//!no_warning";
constexpr std::string_view kIncludeExtension = ".inc";
constexpr std::string_view kMacroStart = "%@";
constexpr std::string_view kCrLf = "\r\n";

constexpr std::string_view kFlowEnd = "END";
constexpr std::string_view kFlowGoto = "goto";
constexpr std::string_view kFlowCall = "call";
constexpr std::string_view kFlowGotoIf = "gotoIf";

constexpr std::string_view kSceneVarScope = "sceneVar";
constexpr std::string_view kUserVarScope = "userVar";
constexpr std::string_view kAppVarScope = "appVar";
constexpr std::string_view kIniVarScope = "iniVar";

constexpr std::string_view kSceneVarsWord = "sceneVars";
constexpr std::string_view kAppVarsWord = "appVars";
constexpr std::string_view kUserVarsWord = "userVars";

// The start of the last "%@" that ends at or before limit; npos when there is none.
size_t LastMacroStart(std::string_view line, size_t limit) {
  // Here end is the index just past the "@", so the marker must lie wholly before limit; a limit
  // below 2 leaves nothing to search.
  for (size_t end = limit; end >= 2; --end) {
    if (line[end - 1] == '@' && line[end - 2] == '%') return end - 2;
  }
  return std::string_view::npos;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Labels match without regard to case. The size test comes first and guarantees at least one
// character, so front() is not reached for an empty line.
bool IsLabelLine(std::string_view line, std::string_view label) {
  return line.size() == label.size() + 1 && line.front() == ':' &&
         plat::AnsiSameText(line.substr(1), label);
}

bool IsLabelCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Judges the characters after the first one and leaves the ":" itself to the caller; a lone ":" is
// refused.
bool IsValidLabelLine(std::string_view line) {
  if (line.size() < 2) return false;
  for (char c : line.substr(1)) {
    if (!IsLabelCharacter(c)) return false;
  }
  return true;
}

// A gotoIf operand: a text holding "." is a floating-point number with "." as its decimal
// separator whatever the locale, any other text a whole number.
bool ToNumber(std::string_view text, double& number) {
  if (text.find('.') == std::string_view::npos) {
    int32_t whole = 0;
    if (!ka::TryStrToInt(text, whole)) return false;
    number = whole;
    return true;
  }
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars reads a "-" but no "+", so a plus is dropped here. "+-1.5" has to be refused, or
  // the rest would be read as -1.5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return false;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must use up the whole text, which refuses trailing matter as in "1.5x".
  return error == std::errc() && end == text.data() + text.size();
}

std::string ReferenceWarningText(std::string_view file, int64_t line, std::string_view extension,
                                 std::string_view replacement) {
  return "Script file " + Quoted(file) + " (line " + std::to_string(line) +
         ") possibly contains unsupported " + Quoted(extension) + " references!\r\n\r\n" +
         "(If this is a valid warning, change the offending references from " + Quoted(extension) +
         " to " + Quoted(replacement) + ".\r\n" +
         "Otherwise, use //!no_warning-directive above the offending line to suspend this "
         "warning.)";
}

std::string ScriptWarningText(const TVxSourcePosition& position, std::string_view what) {
  return "WARNING: Script file " + Quoted(position.file) + " (line " +
         std::to_string(position.sourceLine) + ") contains " + std::string(what) + "!";
}

}  // namespace

TVxScriptProcessor::TVxScriptProcessor(UserStoreSource userStore)
    : userStore_(std::move(userStore)) {}

void TVxScriptProcessor::RegisterScriptClass(int32_t classIndex, std::string name,
                                             const std::vector<TVxUsageLine>& usageLines) {
  // A class's index is its position in the list, so classes have to be registered in the order 0,
  // 1, 2 and so on, without gaps.
  ka::Assert(classIndex == classes_.Count(), kScriptUnit);
  classes_.Add(std::make_unique<TVxClass>(std::move(name), usageLines));
}

void TVxScriptProcessor::LoadScript(const std::vector<std::string>& lines, std::string_view name) {
  running_ = false;
  scriptName_ = name;
  // current_ may point into parsedLines_, which is rebuilt below. Copying the entry first lets a
  // handler that loads a new script go on reading its own parameters.
  lastLine_ = *current_;
  current_ = &lastLine_;
  lines_ = lines;
  // Gives a script without an end of its own one to run into. CheckScript relies on this being the
  // last line.
  lines_.emplace_back(kEndCommand);
  parsedLines_.assign(lines_.size(), ParsedLine());
  for (size_t i = 0; i < lines_.size(); ++i) CutAtMacros(lines_[i], parsedLines_[i]);
  nextLine_ = 0;
  callReturnLine_ = -1;
  // A failed check leaves by exception, so running_ stays false and the position is left at the
  // offending line for the error text.
  if (ka::IsDeveloperMode()) CheckScript();
  running_ = true;
}

void TVxScriptProcessor::AddScriptObject(std::string_view id, int32_t classIndex, int32_t handle) {
  if (!objects_.Add(id, classIndex, handle))
    ScriptError("Object with ID " + Quoted(id) + " already exists");
}

void TVxScriptProcessor::RemoveScriptObject(std::string_view id) {
  if (!objects_.Remove(id)) ScriptError("Object with ID " + Quoted(id) + " not found");
}

void TVxScriptProcessor::Run() {
  // After END the position is -1: running an ended script must not fetch a line.
  if (nextLine_ < 0 || nextLine_ >= LineCount()) {
    running_ = false;
    return;
  }
  running_ = true;
  while (running_) {
    // A handler may load another script or move the position; never read outside the lines.
    if (nextLine_ < 0 || nextLine_ >= LineCount() || linesLeft_ == 0) {
      running_ = false;
      return;
    }
    // A negative linesLeft_ sets no limit. A positive one counts down, so 3 allows three more
    // lines before the test above stops the loop.
    if (linesLeft_ > 0) --linesLeft_;
    ExecuteNextLine();
  }
}

void TVxScriptProcessor::RunFromLabel(std::string_view label) {
  GotoLabel(label);
  Run();
}

void TVxScriptProcessor::ContinueFromLabel(std::string_view label) {
  GotoLabel(label);
  running_ = true;
}

bool TVxScriptProcessor::LabelExists(std::string_view label) const {
  for (const std::string& line : lines_) {
    if (IsLabelLine(line, label)) return true;
  }
  return false;
}

void TVxScriptProcessor::ExecuteNextLine() {
  const size_t index = static_cast<size_t>(nextLine_);
  ++nextLine_;
  // No handler runs before the command event at the end, so the line and its entry stay.
  const std::string& raw = lines_[index];
  ParsedLine& parsed = parsedLines_[index];
  if (parsed.macroForm == MacroForm::Fixed) {
    ExpandFixedMacros(parsed, currentLine_);
  } else {
    currentLine_ = raw;
    if (parsed.macroForm == MacroForm::General) ExpandMacros(currentLine_);
  }
  if (!currentLine_.empty() && static_cast<unsigned char>(currentLine_.front()) <= ' ')
    ScriptError(kLeadingWhitespaceText);
  if (Tracing()) {
    const std::string number = std::to_string(nextLine_);
    if (raw != currentLine_) {
      onTrace_("[" + number + " SOURCE] " + raw);
      onTrace_("[" + number + " RESULT] " + currentLine_);
    } else {
      onTrace_("[" + number + "] " + currentLine_);
    }
  }
  if (currentLine_.empty() || currentLine_.front() == ':' ||
      currentLine_.starts_with(kCommentStart))
    return;
  const bool designated = currentLine_.front() == '?';
  if (designated) currentLine_.erase(0, 1);
  if (currentLine_.starts_with('.')) ScriptError(kObjectIdMissingText);
  if (!parsed.valid || parsed.text != currentLine_) ParseCommandLine(currentLine_, parsed);
  current_ = &parsed;
  const std::vector<std::string>& params = parsed.params;

  int32_t classIndex = 0;
  int32_t handle = 0;
  if (parsed.objectId.empty()) {
    if (designated) ScriptError(kDesignatorText);
    if (parsed.flow != FlowCommand::None) {
      ExecuteFlowCommand(parsed.flow, parsed);
      return;
    }
  } else {
    const TVxObjListItem* bound = objects_.Find(parsed.objectId);
    if (!bound) {
      if (designated) return;
      ScriptError("Object with ID " + Quoted(parsed.objectId) + " not found");
    }
    classIndex = bound->classIndex;
    handle = bound->handle;
  }
  if (!running_) return;

  TVxClass* scriptClass = classes_.Get(classIndex);
  if (!scriptClass) ScriptError("Class with index " + std::to_string(classIndex) + " not found");
  TVxMethod* method = scriptClass->FindMethod(parsed.command);
  if (!method) ScriptError("Unknown command " + Quoted(parsed.command));
  std::string message;
  if (!method->CheckParams(params, message)) ScriptError(message);
  if (onCommand_) onCommand_(*this, method->Data(), handle);
}

void TVxScriptProcessor::ParseCommandLine(std::string_view line, ParsedLine& parsed) {
  parsed.valid = false;
  const size_t blank = line.find(' ');
  const std::string_view head = line.substr(0, blank);
  SplitParams(blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1),
              parsed.params);
  const size_t dot = head.find('.');
  if (dot == std::string_view::npos) {
    parsed.objectId.clear();
    parsed.command = head;
  } else {
    parsed.objectId = head.substr(0, dot);
    parsed.command = head.substr(dot + 1);
  }
  parsed.flow = FlowCommand::None;
  if (parsed.objectId.empty()) {
    if (parsed.command == kFlowEnd) {
      parsed.flow = FlowCommand::End;
    } else if (parsed.command == kFlowGoto) {
      parsed.flow = FlowCommand::Goto;
    } else if (parsed.command == kFlowCall) {
      parsed.flow = FlowCommand::Call;
    } else if (parsed.command == kFlowGotoIf) {
      parsed.flow = FlowCommand::GotoIf;
    }
  }
  parsed.text = line;
  parsed.valid = true;
}

void TVxScriptProcessor::ExecuteFlowCommand(FlowCommand flow, ParsedLine& parsed) {
  switch (flow) {
    case FlowCommand::End:
      RequireParamCount(0);
      if (callReturnLine_ >= 0) {
        nextLine_ = callReturnLine_;
        callReturnLine_ = -1;
      } else {
        nextLine_ = -1;
        running_ = false;
      }
      break;
    case FlowCommand::Goto:
      RequireParamCount(1);
      JumpTo(parsed.params[0], parsed);
      break;
    case FlowCommand::Call: {
      RequireParamCount(1);
      if (callReturnLine_ >= 0) ScriptError(kNestedCallText);
      const int32_t returnLine = nextLine_;
      JumpTo(parsed.params[0], parsed);
      callReturnLine_ = returnLine;
      break;
    }
    case FlowCommand::GotoIf:
      RequireParamCount(4);
      if (GotoIfHolds(parsed.params[0], parsed.params[1], parsed.params[2]))
        JumpTo(parsed.params[3], parsed);
      break;
    case FlowCommand::None: break;
  }
}

void TVxScriptProcessor::RequireParamCount(int32_t count) {
  const auto found = static_cast<int64_t>(current_->params.size());
  if (found == count) return;
  std::string message;
  // With count as both minimum and maximum, the check is certain to fail here and serves to word
  // the message.
  CheckParamCount(found, count, count, message);
  ScriptError(message);
}

int32_t TVxScriptProcessor::FindLabelLine(std::string_view label) {
  // Without this test an empty label would match a line that holds nothing but ":".
  if (label.empty()) ScriptError("Label " + Quoted("") + " not found");
  if (label.front() == ':')
    ScriptError("Invalid label " + Quoted(label) + " (label contains illegal characters)");
  // The search starts at the top, so the first matching line wins wherever the jump comes from.
  for (int32_t i = 0; i < LineCount(); ++i) {
    if (IsLabelLine(lines_[static_cast<size_t>(i)], label)) return i;
  }
  ScriptError("Label " + Quoted(label) + " not found");
}

void TVxScriptProcessor::JumpTo(const std::string& label, ParsedLine& parsed) {
  // The lines stay as loaded, so a label once found stays where it was.
  if (parsed.labelLine < 0 || parsed.label != label) {
    // A macro can give the same line a different label each time it runs, which is why the stored
    // label is compared before its line is reused.
    parsed.labelLine = FindLabelLine(label);
    parsed.label = label;
  }
  nextLine_ = parsed.labelLine;
}

bool TVxScriptProcessor::GotoIfHolds(const std::string& a, const std::string& op,
                                     const std::string& b) {
  // Equality is decided on the text: "1" and "1.0" are unequal here, although "<=" and ">=" both
  // hold for them as numbers.
  if (op == "=") return a == b;
  if (op == "<>") return a != b;
  double x = 0;
  double y = 0;
  // Both operands must be numbers for any other operator. The empty message makes the error text
  // show just the position and the line, without an explanation in brackets.
  if (!ToNumber(a, x) || !ToNumber(b, y)) ScriptError({});
  if (op == "<") return x < y;
  if (op == "<=") return x <= y;
  if (op == ">") return x > y;
  if (op == ">=") return x >= y;
  ScriptError({});
}

void TVxScriptProcessor::ExpandMacros(std::string& line) {
  // Only a macro lying wholly left of the last insertion is expanded, so no part of an
  // inserted value ever becomes a macro, not even with a "%" standing before it.
  size_t limit = line.size();
  while (true) {
    const size_t start = LastMacroStart(line, limit);
    if (start == std::string::npos) return;
    const size_t open = line.find('[', start + kMacroStart.size());
    if (open == std::string::npos) ScriptError(kMacroErrorText);
    const size_t close = line.find(']', open + 1);
    if (close == std::string::npos) ScriptError(kMacroErrorText);
    const std::string_view text(line);
    const std::string value =
        MacroValue(text.substr(start + kMacroStart.size(), open - start - kMacroStart.size()),
                   text.substr(open + 1, close - open - 1));
    line.replace(start, close - start + 1, value);
    limit = start;
  }
}

std::string TVxScriptProcessor::MacroValue(std::string_view scope, std::string_view name) {
  MacroScope known;
  if (!ScopeOf(scope, known)) ScriptError(kMacroErrorText);
  return MacroValue(known, name);
}

std::string TVxScriptProcessor::MacroValue(MacroScope scope, std::string_view name) const {
  switch (scope) {
    case MacroScope::Scene: return GetSceneVar(name);
    case MacroScope::User: return GetUserVar(name);
    case MacroScope::App: return GetAppVar(name);
    case MacroScope::Ini: return GetIniVar(name);
  }
  return {};
}

void TVxScriptProcessor::ExpandFixedMacros(const ParsedLine& parsed, std::string& line) const {
  // The values do not depend on each other here, so they can be read from left to right.
  line = parsed.pieces[0];
  // There is one piece more than there are macros, which keeps pieces[i + 1] in range:
  // "%@sceneVar[a]-x" has one macro between the pieces "" and "-x".
  for (size_t i = 0; i < parsed.macros.size(); ++i) {
    const MacroRef& macro = parsed.macros[i];
    if (macro.scope == MacroScope::Scene) {
      // The common case reads the store's own text without a copy in between.
      const TVxRegItems& items = sceneVars_.Items();
      int index = 0;
      if (items.Find(macro.name, index)) {
        const TVxRegItem& item = items.Items(index);
        // A variable that is not set, or whose type is not the string type, adds nothing to the
        // line.
        if (item.type == kStringType) line += item.value;
      }
    } else {
      line += MacroValue(macro.scope, macro.name);
    }
    line += parsed.pieces[i + 1];
  }
}

// Scope words are compared exactly, case included. On false, scope is left unassigned, so callers
// must test the result before reading it.
bool TVxScriptProcessor::ScopeOf(std::string_view word, MacroScope& scope) {
  if (word == kSceneVarScope) {
    scope = MacroScope::Scene;
  } else if (word == kUserVarScope) {
    scope = MacroScope::User;
  } else if (word == kAppVarScope) {
    scope = MacroScope::App;
  } else if (word == kIniVarScope) {
    scope = MacroScope::Ini;
  } else {
    return false;
  }
  return true;
}

void TVxScriptProcessor::CutAtMacros(std::string_view line, ParsedLine& parsed) {
  struct Found {
    size_t start;
    size_t close;
    MacroRef macro;
  };
  std::vector<Found> found;  // from right to left
  size_t limit = line.size();
  for (size_t start; (start = LastMacroStart(line, limit)) != std::string_view::npos;
       limit = start) {
    parsed.macroForm = MacroForm::General;
    const size_t open = line.find('[', start + kMacroStart.size());
    if (open >= limit) return;
    const size_t close = line.find(']', open + 1);
    if (close >= limit) return;
    MacroScope scope;
    if (!ScopeOf(line.substr(start + kMacroStart.size(), open - start - kMacroStart.size()), scope))
      return;
    found.push_back({start, close, {scope, std::string(line.substr(open + 1, close - open - 1))}});
  }
  if (found.empty()) return;
  size_t from = 0;
  for (auto macro = found.rbegin(); macro != found.rend(); ++macro) {
    parsed.pieces.emplace_back(line.substr(from, macro->start - from));
    parsed.macros.push_back(std::move(macro->macro));
    from = macro->close + 1;
  }
  parsed.pieces.emplace_back(line.substr(from));
  parsed.macroForm = MacroForm::Fixed;
}

const std::string& TVxScriptProcessor::GetParamStr(int32_t n) {
  // Parameters are numbered from 1. The returned reference points into the current entry, so it
  // must not be used after another script is loaded.
  if (n <= 0 || n > GetParamCount())
    ScriptError("Parameter index " + std::to_string(n) + " out of range");
  return current_->params[static_cast<size_t>(n - 1)];
}

bool TVxScriptProcessor::GetParamBool(int32_t n) {
  const std::string& text = GetParamStr(n);
  // Just these two exact texts are accepted; any other is an error and does not count as false.
  if (text == ka::kTrueText) return true;
  if (text == ka::kFalseText) return false;
  ScriptError("Invalid boolean value: " + Quoted(text));
}

int32_t TVxScriptProcessor::GetParamInt(int32_t n) {
  const std::string& text = GetParamStr(n);
  int32_t value = 0;
  if (!ka::TryStrToInt(text, value)) ScriptError("Invalid integer: " + Quoted(text));
  return value;
}

void TVxScriptProcessor::SetSceneVar(std::string_view name, std::string_view value) {
  sceneVars_.SetStr(name, value);
  TraceVarWrite("SCENEVAR", name, value);
}

std::string TVxScriptProcessor::GetSceneVar(std::string_view name) const {
  return sceneVars_.GetStr(name, {});
}

void TVxScriptProcessor::SetAppVar(std::string_view name, std::string_view value) {
  GetAppVars().SetStr(name, value);
  TraceVarWrite("APPVAR", name, value);
}

std::string TVxScriptProcessor::GetAppVar(std::string_view name) const {
  return GetAppVars().GetStr(name, {});
}

void TVxScriptProcessor::SetUserVar(std::string_view name, std::string_view value) {
  userStore_().SetStr(name, value);
  TraceVarWrite("USERVAR", name, value);
}

std::string TVxScriptProcessor::GetUserVar(std::string_view name) const {
  return userStore_().GetStr(name, {});
}

std::string TVxScriptProcessor::GetIniVar(std::string_view name) const {
  return GetIniSetting(name);
}

void TVxScriptProcessor::ScriptError(std::string_view message) {
  // Cleared before the box opens, so the processor already counts as stopped while the message is
  // showing. The exception carries no text because the box has delivered it.
  running_ = false;
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, ScriptErrorText(message));
  throw ESilentAbort();
}

std::string TVxScriptProcessor::ScriptErrorText(std::string_view message) const {
  const TVxSourcePosition position = MapLineToSource(nextLine_ < 0 ? 0 : nextLine_);
  std::string text;
  if (position.sourceLine > 0) {
    text = "Error in file " + Quoted(position.file) + " line " +
           std::to_string(position.sourceLine) + ":" + std::string(kCrLf) + std::string(kCrLf) +
           currentLine_;
    if (!message.empty())
      text += std::string(kCrLf) + std::string(kCrLf) + "(" + std::string(message) + ".)";
    return text;
  }
  text = "Error in script " + Quoted(scriptName_);
  if (!position.includes.empty())
    text += " or in its include files (" + ka::ReplaceAll(position.includes, ";", ", ") + ")";
  if (message.empty()) return text + ".";
  return text + ":" + std::string(kCrLf) + std::string(kCrLf) + std::string(message) + ".";
}

void TVxScriptProcessor::EndHandler() {
  // Each call takes back one level of handlerDepth_; with no level open it is an error, so the
  // depth does not go below zero.
  if (handlerDepth_ <= 0) ScriptError(kUnbalancedHandlerText);
  --handlerDepth_;
}

void TVxScriptProcessor::DumpVars(std::string_view which) const {
  const TVxReg* store = nullptr;
  if (which == kSceneVarsWord) {
    store = &sceneVars_;
  } else if (which == kAppVarsWord) {
    store = &GetAppVars();
  } else if (which == kUserVarsWord) {
    store = &userStore_();
  } else {
    // An unknown word is ignored without an error.
    return;
  }
  SendToDebugViewer("===== " + std::string(which) + ": =====");
  store->Dump();
}

std::string TVxScriptProcessor::GetIncludeFiles() const {
  std::vector<std::string> names;
  for (const std::string& line : lines_) {
    if (!line.starts_with(kSourceMarker)) continue;
    const std::string_view rest = std::string_view(line).substr(kSourceMarker.size());
    // Looking for ".inc" with a blank behind it allows blanks in the name: "//!line my file.inc
    // 12" gives "my file.inc". Markers that name no such file are passed over.
    const size_t found = rest.find(std::string(kIncludeExtension) + " ");
    if (found == std::string_view::npos) continue;
    const std::string_view name = rest.substr(0, found + kIncludeExtension.size());
    bool seen = false;
    // Names differing only in case count as one file, listed in the spelling met first.
    for (const std::string& known : names) seen = seen || plat::AnsiSameText(known, name);
    if (!seen) names.emplace_back(name);
  }
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

TVxSourcePosition TVxScriptProcessor::MapLineToSource(int64_t lineNumber) const {
  TVxSourcePosition position{scriptName_, {}, 0};
  const std::string lowerScriptName = plat::AnsiLowerCase(scriptName_);
  std::string file = scriptName_;
  std::vector<std::string> includes;
  int64_t counter = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    ++counter;
    if (static_cast<int64_t>(i) + 1 == lineNumber) {
      position.file = file;
      position.sourceLine = counter;
    }
    const std::string& line = lines_[i];
    if (!line.starts_with(kSourceMarker)) continue;
    file = plat::AnsiLowerCase(GetListItem(line, ' ', 1));
    // A marker written by hand with no number counts its file from line 1.
    int32_t markedLine = 1;
    if (!ka::TryStrToInt(GetListItem(line, ' ', 2), markedLine)) markedLine = 1;
    counter = int64_t{markedLine} - 1;
    if (file != lowerScriptName &&
        std::find(includes.begin(), includes.end(), file) == includes.end())
      includes.push_back(file);
  }
  for (const std::string& include : includes)
    position.includes += (position.includes.empty() ? "" : ";") + include;
  return position;
}

void TVxScriptProcessor::TraceVarWrite(std::string_view scope, std::string_view name,
                                       std::string_view value) const {
  if (Tracing())
    onTrace_("===> " + std::string(scope) + " " + std::string(name) + "=" + Quoted(value));
}

void TVxScriptProcessor::Warn(const std::string& text) const {
  if (onWarning_) onWarning_(text);
}

void TVxScriptProcessor::CheckScript() {
  TScStringList labels;
  bool reachable = true;
  bool unreachableWarned = false;
  bool logMsgWarned = false;
  bool debugMsgWarned = false;
  bool referencesWarned = false;
  const int32_t appendedEnd = LineCount() - 1;
  for (int32_t i = 0; i < LineCount(); ++i) {
    const std::string& line = lines_[static_cast<size_t>(i)];
    if (line.empty() || line.starts_with(kCommentStart)) continue;
    if (line.front() == ':') {
      const std::string label = line.substr(1);
      const bool valid = IsValidLabelLine(line);
      if (!valid || labels.IndexOf(label) >= 0) {
        currentLine_ = line;
        nextLine_ = i + 1;
        if (!valid) ScriptError(kIllegalLabelText);
        ScriptError("Script contains duplicate label " + Quoted(label));
      }
      labels.Add(label);
      reachable = true;
      continue;
    }
    if (!reachable) {
      if (i != appendedEnd && !unreachableWarned) {
        Warn(ScriptWarningText(MapLineToSource(i + 1), "unreachable code"));
        unreachableWarned = true;
      }
      continue;
    }
    if (line == kEndCommand || line.starts_with("goto ")) reachable = false;
    if (i > 0 && lines_[static_cast<size_t>(i - 1)] == kNoWarningDirective) continue;
    if (!logMsgWarned && line.starts_with("logMsg ")) {
      Warn(ScriptWarningText(MapLineToSource(i + 1), "logMsg command(s)"));
      logMsgWarned = true;
    }
    if (!debugMsgWarned && line.starts_with("debugMsg ")) {
      Warn(ScriptWarningText(MapLineToSource(i + 1), "debugMsg command(s)"));
      debugMsgWarned = true;
    }
    if (referencesWarned) continue;
    const std::string lower = plat::AnsiLowerCase(line);
    const bool wav = lower.find(".wav") != std::string::npos;
    if (!wav && lower.find(".bmp") == std::string::npos) continue;
    const TVxSourcePosition position = MapLineToSource(i + 1);
    plat::CurrentDialogs().ShowMessageBox(
        plat::BoxKind::Warning, ReferenceWarningText(position.file, position.sourceLine,
                                                     wav ? ".wav" : ".bmp", wav ? ".aud" : ".img"));
    referencesWarned = true;
  }
}

}  // namespace vx
