#pragma once

// The scene-script interpreter: runs text scripts (scene scripts with their includes, and the
// configuration file) line by line. It owns no commands but the four flow commands END, goto,
// call and gotoIf; every other command belongs to a class that the course program registers
// from usage lines, each command with the bytecode address of its handler. For each line the
// interpreter expands macros, splits the line into object ID, command and parameters, finds the
// command in the class bound to the object ID (class 0 without one), checks the parameters and
// raises its command event, through which the owner runs the handler. Handlers read the
// parameters and write their results back through the interpreter.
//
// Line syntax: an empty line, a comment "//...", a label ":name", "command p1 p2 ...",
// "id.command p1 p2 ..." and "?id.command ...", which is skipped when id is not bound. Macros
// %@scope[name] (scopes sceneVar, userVar, appVar, iniVar) are replaced by the variable's value
// from right to left before the line is parsed; an inserted value is never expanded again.
//
// A script error shows one error box naming the source file and line, stops the script and
// raises ESilentAbort, which leaves the running bytecode and the current event without a
// further report. Runs nest: a handler may run the script again from a label, and the nested
// run shares the position, the active call and the running flag with the run it interrupts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vexa/res/reg.h"
#include "vexa/script/class_list.h"
#include "vexa/script/obj_list.h"

namespace vx {

// The unit that the interpreter's assertion failures name.
inline constexpr std::string_view kScriptUnit = "VxScript";

// Script error messages (the box adds the final ".").
inline constexpr std::string_view kLeadingWhitespaceText =
    "Line must not contain preceding whitespace";
inline constexpr std::string_view kObjectIdMissingText = "Object ID is missing";
inline constexpr std::string_view kDesignatorText =
    "\"?\"-designator can only be used with object ID";
inline constexpr std::string_view kMacroErrorText = "Error in macro";
inline constexpr std::string_view kNestedCallText =
    "Calls may not be nested (only one call may be active at a time)";
inline constexpr std::string_view kUnbalancedHandlerText =
    "Unbalanced BeginHandler/EndHandler calls";
inline constexpr std::string_view kIllegalLabelText =
    "Invalid label (label contains illegal characters)";

// The line appended to every loaded script.
inline constexpr std::string_view kEndCommand = "END";

// Where a line of the loaded script came from, after the include loader's "//!line" markers.
struct TVxSourcePosition {
  std::string file;        // lower-cased when it came from a marker
  std::string includes;    // the included files in first-seen order, separated by ";"
  int64_t sourceLine = 0;  // 0 when the line number lies outside the script
};

class TVxScriptProcessor {
 public:
  // Raised for every command that passes the checks: the handler's bytecode address and the
  // handle bound to the line's object ID (0 for commands of class 0).
  using CommandEvent =
      std::function<void(TVxScriptProcessor& sender, int32_t handlerAddress, int32_t handle)>;
  // The current user's store, looked up at every access: a login that replaces the user never
  // leaves the interpreter on a freed store.
  using UserStoreSource = std::function<TVxReg&()>;
  // The developer checks' warnings other than the references box.
  using WarningEvent = std::function<void(const std::string& text)>;
  // The trace of the lines run and the variables written, one line of text at a time. The
  // query comes first at every occasion, so that no trace text is composed while nobody reads
  // it (the trace window of developer mode is hidden).
  using TraceQuery = std::function<bool()>;
  using TraceEvent = std::function<void(std::string_view line)>;

  explicit TVxScriptProcessor(UserStoreSource userStore);
  TVxScriptProcessor(const TVxScriptProcessor&) = delete;
  TVxScriptProcessor& operator=(const TVxScriptProcessor&) = delete;

  void SetOnCommand(CommandEvent handler) { onCommand_ = std::move(handler); }
  void SetOnWarning(WarningEvent handler) { onWarning_ = std::move(handler); }
  void SetOnTrace(TraceQuery tracing, TraceEvent handler) {
    tracing_ = std::move(tracing);
    onTrace_ = std::move(handler);
  }

  // Appends a class built from the usage lines; classIndex must be the number of classes
  // registered so far (an assertion failure otherwise).
  void RegisterScriptClass(int32_t classIndex, std::string name,
                           const std::vector<TVxUsageLine>& usageLines);
  int32_t ScriptClassCount() const { return classes_.Count(); }
  // The class registered at the index, or nullptr.
  const TVxClass* ScriptClass(int32_t classIndex) const { return classes_.Get(classIndex); }

  // Takes a copy of the lines followed by "END", positioned at the first line and running; in
  // developer mode the script is checked first (a script error there leaves it stopped).
  void LoadScript(const std::vector<std::string>& lines, std::string_view name);

  // Binding an ID twice, and unbinding one that is not bound, are script errors.
  void AddScriptObject(std::string_view id, int32_t classIndex, int32_t handle);
  void RemoveScriptObject(std::string_view id);
  bool ScriptObjectExists(std::string_view id) const { return objects_.Find(id) != nullptr; }

  // Executes lines until the script stops (END without an active call, or a script error).
  // Does nothing when the script has ended or none is loaded.
  void Run();
  // Goes to the label, then runs.
  void RunFromLabel(std::string_view label);
  // For a command of the line being executed: goes to the label and keeps the script running,
  // so that the run executing the line goes on there once the command has returned. The script
  // runs the same lines as after RunFromLabel, without a run nested inside the run: a loop that
  // jumps back from a command never deepens.
  void ContinueFromLabel(std::string_view label);
  // Whether some line is ":" + label, compared without regard to case.
  bool LabelExists(std::string_view label) const;
  bool GetRunning() const { return running_; }
  // Ends the run after the line being executed, without an error: its owner is going.
  void Stop() { running_ = false; }
  // After an error that its owner contained: the run stands stopped, as a script error leaves
  // it, and the handler brackets are as they were when the run began.
  void EndFailedRun(int32_t handlerDepth) {
    running_ = false;
    handlerDepth_ = handlerDepth;
  }
  // The loaded script has ended: Run does nothing until the next load.
  void EndScript() {
    running_ = false;
    nextLine_ = -1;
  }
  // A line budget for tests and fuzzing: once `lines` more lines have executed, every run stops
  // before its next line, as at END. Negative: no budget (the default).
  void SetLineLimit(int64_t lines) { linesLeft_ = lines; }

  // For command handlers; parameters count from 1.
  // Texts handed out stay valid until the next line runs or a script is loaded.
  int32_t GetParamCount() const { return static_cast<int32_t>(current_->params.size()); }
  const std::string& GetParamStr(int32_t n);
  bool GetParamBool(int32_t n);
  int32_t GetParamInt(int32_t n);
  const std::string& CurrentObjectId() const { return current_->objectId; }

  void SetSceneVar(std::string_view name, std::string_view value);
  std::string GetSceneVar(std::string_view name) const;
  void SetAppVar(std::string_view name, std::string_view value);
  std::string GetAppVar(std::string_view name) const;
  void SetUserVar(std::string_view name, std::string_view value);
  std::string GetUserVar(std::string_view name) const;
  std::string GetIniVar(std::string_view name) const;

  // The error box, then the silent abort.
  [[noreturn]] void ScriptError(std::string_view message);

  // Brackets around bytecode event handlers that run script commands.
  void BeginHandler() { ++handlerDepth_; }
  void EndHandler();

  // "sceneVars", "appVars" or "userVars": a header and the store's items to the debug viewer.
  void DumpVars(std::string_view which) const;

  // The ".inc" files named by the source markers, first of equal names, joined by ", ".
  std::string GetIncludeFiles() const;

  // The file and line of line number lineNumber (1-based) of the loaded script.
  TVxSourcePosition MapLineToSource(int64_t lineNumber) const;
  // The text of the error box for a message at the current position.
  std::string ScriptErrorText(std::string_view message) const;

  const std::string& ScriptName() const { return scriptName_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  int32_t NextLine() const { return nextLine_; }
  int32_t CallReturnLine() const { return callReturnLine_; }
  const std::string& CurrentLine() const { return currentLine_; }
  const std::string& CurrentCommand() const { return current_->command; }
  const std::vector<std::string>& Params() const { return current_->params; }
  int32_t HandlerDepth() const { return handlerDepth_; }
  const TVxReg& SceneVars() const { return sceneVars_; }

 private:
  enum class FlowCommand : uint8_t { None, End, Goto, Call, GotoIf };
  enum class MacroScope : uint8_t { Scene, User, App, Ini };
  // None: the line holds no "%@". Fixed: the line was cut at its macros when it was loaded, as
  // every macro's brackets lie before the next macro on its right, so that no value can change
  // where another macro ends. General: expanded by the full rule at every run.
  enum class MacroForm : uint8_t { None, Fixed, General };

  struct MacroRef {
    MacroScope scope;
    std::string name;
  };

  // What one line's text parses into. It is kept per line and used again as long as the line
  // reads the same after macro expansion, so that a loop does not split its lines anew.
  struct ParsedLine {
    MacroForm macroForm = MacroForm::None;
    // A Fixed line: pieces[0] + value of macros[0] + pieces[1] + ... + pieces[n].
    std::vector<std::string> pieces;
    std::vector<MacroRef> macros;
    bool valid = false;
    std::string text;  // expanded, without a leading "?"
    std::string objectId;
    std::string command;
    std::vector<std::string> params;
    FlowCommand flow = FlowCommand::None;
    // The label this line jumped to last, and the index of the label's line.
    std::string label;
    int32_t labelLine = -1;
  };

  void ExecuteNextLine();
  void ParseCommandLine(std::string_view line, ParsedLine& parsed);
  void ExecuteFlowCommand(FlowCommand flow, ParsedLine& parsed);
  void RequireParamCount(int32_t count);
  // The index of the label's line; a script error when there is none.
  int32_t FindLabelLine(std::string_view label);
  void GotoLabel(std::string_view label) { nextLine_ = FindLabelLine(label); }
  void JumpTo(const std::string& label, ParsedLine& parsed);
  bool GotoIfHolds(const std::string& a, const std::string& op, const std::string& b);
  void ExpandMacros(std::string& line);
  std::string MacroValue(std::string_view scope, std::string_view name);
  std::string MacroValue(MacroScope scope, std::string_view name) const;
  // Builds a Fixed line's expansion.
  void ExpandFixedMacros(const ParsedLine& parsed, std::string& line) const;
  static bool ScopeOf(std::string_view word, MacroScope& scope);
  static void CutAtMacros(std::string_view line, ParsedLine& parsed);
  void CheckScript();
  void Warn(const std::string& text) const;
  bool Tracing() const { return tracing_ && onTrace_ && tracing_(); }
  void TraceVarWrite(std::string_view scope, std::string_view name, std::string_view value) const;
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }

  UserStoreSource userStore_;
  CommandEvent onCommand_;
  WarningEvent onWarning_;
  TraceQuery tracing_;
  TraceEvent onTrace_;
  TVxClassList classes_;
  TVxObjList objects_;
  std::string scriptName_;
  std::vector<std::string> lines_;
  std::vector<ParsedLine> parsedLines_;  // one per line
  bool running_ = false;
  int32_t nextLine_ = 0;
  int32_t callReturnLine_ = -1;
  std::string currentLine_;
  // The parse of the line being executed: an entry of parsedLines_, or lastLine_ once a new
  // script has replaced the lines (a handler that loads a script still reads its own line).
  const ParsedLine* current_ = &lastLine_;
  ParsedLine lastLine_;
  TVxReg sceneVars_;
  int32_t handlerDepth_ = 0;
  int64_t linesLeft_ = -1;
};

}  // namespace vx
