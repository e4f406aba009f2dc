#include "tools/vxc/snippet_world.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ka/base/memory_stream.h"
#include "ka/internal_check.h"
#include "support/protocol_shape_check.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/objects/protocol.h"
#include "vexa/vm/vxbc_file.h"

namespace vxc::test {

namespace protocol = vx::protocol;

namespace {

constexpr const char* kSnippetPath = "snippet.vxs";

CompileInput SnippetInput(const std::string& source) {
  std::string text = source;
  if (text.find("proc main(") == std::string::npos) text += "\nproc main() {}\n";
  CompileInput input;
  input.files = {VXC_PROTOCOL_PATH, kSnippetPath};
  const SourceReader files = FileSystemReader();
  input.reader = [text, files](const std::string& path) -> std::optional<std::string> {
    if (path == kSnippetPath) return text;
    return files(path);
  };
  return input;
}

// An internal-error halt inside a test (an unknown message, say) fails the test instead of
// ending the process.
[[noreturn]] void ThrowInternalError(std::string_view reason) {
  throw std::runtime_error("internal error: " + std::string(reason));
}

}  // namespace

std::string CompileErrorOf(const std::string& source) {
  try {
    Compile(SnippetInput(source));
  } catch (const CompileError& error) {
    return error.what();
  }
  return "";
}

CompiledImage CompileSnippet(const std::string& source) {
  try {
    return Compile(SnippetInput(source));
  } catch (const CompileError& error) {
    ADD_FAILURE() << error.what();
    return {};
  }
}

// --- test doubles

void FakeSystem::HandleMessage(int32_t message) {
  using S = protocol::System;
  switch (message) {
    case S::kCreateSprite:
      PushInt(static_cast<int32_t>(Manager().CreateObject(protocol::Sprite::kClass)));
      break;
    case S::kCreateTimer:
      PushInt(static_cast<int32_t>(Manager().CreateObject(protocol::Timer::kClass)));
      break;
    case S::kCreateHtmlViewer:
      PushInt(static_cast<int32_t>(Manager().CreateObject(protocol::HtmlViewer::kClass)));
      break;
    case S::kCreateCrossword:
      PushInt(static_cast<int32_t>(Manager().CreateObject(protocol::Crossword::kClass)));
      break;
    case S::kGetRandom: {
      const int32_t max = PopInt();
      const int32_t min = PopInt();
      const bool probe = min == protocol::kEngineProbeMin && max == protocol::kEngineProbeMax;
      PushInt(probe && answersProbe ? 1 : min);
      break;
    }
    case S::kGetSysInfo: PushString(PopInt() == 0 ? engineLevel : ""); break;
    case S::kIntToStr: PushString(std::to_string(PopInt())); break;
    case S::kStrLen: PushInt(static_cast<int32_t>(PopString().size())); break;
    case S::kStrToInt: PushInt(std::stoi(PopString())); break;
    case S::kMsgBox: log->push_back("msgBox:" + PopString()); break;
    case S::kDebugMsg: log->push_back("debugMsg:" + PopString()); break;
    case S::kSetTitle: log->push_back("setTitle:" + PopString()); break;
    case S::kResExists:
      log->push_back("resExists:" + PopString());
      PushBool(false);
      break;
    case S::kLogMsg: {
      const std::string details = PopString();
      log->push_back("logMsg:" + PopString() + " " + details);
      break;
    }
    case S::kIsDeveloperMode: PushBool(false); break;
    case S::kSetSysOption: {
      const std::string value = PopString();
      log->push_back("setSysOption:" + PopString() + "=" + value);
      break;
    }
    case S::kTransitionTo: log->push_back(PopInt() == 0 ? "transitionTo:none" : "transitionTo:scene"); break;
    case S::kSetKeyHandler: keyRoutine = PopInt(); break;
    case S::kCallProc: {
      const int32_t value = PopInt();
      const int32_t routine = PopInt();
      PushInt(value);
      RunProc(routine);
      break;
    }
    default: TVxScriptObject::HandleMessage(message);
  }
}

void FakeSystem::FireKey(int32_t key, int32_t shift) {
  PushInt(0);
  PushInt(key);
  PushInt(shift);
  RunProc(keyRoutine);
}

void FakeSprite::HandleMessage(int32_t message) {
  using S = protocol::Sprite;
  switch (message) {
    case S::kSetClickRoutine: clickRoutine = PopInt(); break;
    case S::kGetClickRoutine: PushInt(clickRoutine); break;
    case S::kSetMouseDownRoutine: mouseDownRoutine = PopInt(); break;
    case S::kSetLeft: left = PopInt(); break;
    case S::kGetLeft: PushInt(left); break;
    case S::kSetCaption: caption = PopString(); break;
    default: TVxScriptObject::HandleMessage(message);
  }
}

void FakeTimer::HandleMessage(int32_t message) {
  switch (message) {
    case protocol::Timer::kSetTickRoutine: tickRoutine = PopInt(); break;
    default: TVxScriptObject::HandleMessage(message);
  }
}

void FakeHtmlViewer::HandleMessage(int32_t message) {
  switch (message) {
    case protocol::HtmlViewer::kSetHotSpotRoutine: hotSpotRoutine = PopInt(); break;
    default: TVxScriptObject::HandleMessage(message);
  }
}

void FakeHtmlViewer::FireHotSpot(std::string_view source) {
  PushInt(static_cast<int32_t>(Handle()));
  PushString(source);
  RunProc(hotSpotRoutine);
}

void FakeCrossword::HandleMessage(int32_t message) {
  switch (message) {
    case protocol::Crossword::kSetWordRoutine: wordRoutine = PopInt(); break;
    default: TVxScriptObject::HandleMessage(message);
  }
}

void FakeCrossword::FireWordChanged(std::string_view word, std::string_view cue) {
  PushInt(static_cast<int32_t>(Handle()));
  PushString(word);
  PushString(cue);
  RunProc(wordRoutine);
}

// --- the world

vx::TVxClassFactory TestClassFactory(MessageLog& log, FakeSystemSetup setup) {
  return [&log, setup](int32_t classIndex) -> std::unique_ptr<vx::TVxObject> {
    switch (classIndex) {
      case protocol::String::kClass: return std::make_unique<vx::TVxStringObject>();
      case protocol::System::kClass: {
        auto system = std::make_unique<FakeSystem>();
        system->log = &log;
        system->engineLevel = setup.engineLevel;
        system->answersProbe = setup.answersProbe;
        return system;
      }
      case protocol::Timer::kClass: return std::make_unique<FakeTimer>();
      case protocol::Sprite::kClass: return std::make_unique<FakeSprite>();
      case protocol::HtmlViewer::kClass: return std::make_unique<FakeHtmlViewer>();
      case protocol::Crossword::kClass: return std::make_unique<FakeCrossword>();
      default: return nullptr;
    }
  };
}

SnippetWorld::SnippetWorld(const std::string& source)
    : manager_(vx::TVxContext{&processor_, &stack_, nullptr}, TestClassFactory(log)) {
  ka::SetInternalErrorHandlerForTesting(ThrowInternalError);
  processor_.SetOnCreateObject([this](vx::TVxProcessor&, int32_t classIndex) {
    return static_cast<int32_t>(manager_.CreateObject(classIndex));
  });
  processor_.SetOnSendMessage([this](vx::TVxProcessor&, int32_t handle, int32_t message) {
    vx::test::SendCheckingShape(manager_, stack_, static_cast<vx::TVxHandle>(handle), message);
  });
  try {
    image_ = Compile(SnippetInput(source));
  } catch (const CompileError& error) {
    ADD_FAILURE() << error.what();
    return;
  }
  compiled_ = true;
  ka::MemoryStream stream(image_.file);
  vx::ReadVxbcHeader(stream);
  processor_.LoadProgram(stream);
  processor_.Run(image_.map.init);
  EXPECT_EQ(stack_.Size(), 0) << "the init routine left cells on the stack";
}

SnippetWorld::~SnippetWorld() {
  manager_.DestroyAllObjects();
  ka::SetInternalErrorHandlerForTesting(nullptr);
}

int32_t SnippetWorld::Address(std::string_view name) const {
  const MapEntry* entry = image_.map.Find(name);
  if (!entry) throw std::invalid_argument("no routine or global named " + std::string(name));
  return entry->address;
}

int32_t SnippetWorld::Run(std::string_view name, const std::vector<int32_t>& args, int results) {
  const int32_t before = stack_.Size();
  for (int32_t arg : args) stack_.Push(arg);
  processor_.Run(Address(name));
  EXPECT_EQ(stack_.Size(), before + 4 * results) << name << " left other cells than its result";
  return results > 0 ? stack_.Pop() : 0;
}

int32_t SnippetWorld::CallFunction(std::string_view name, const std::vector<int32_t>& args) {
  return Run(name, args, 1);
}

void SnippetWorld::CallProcedure(std::string_view name, const std::vector<int32_t>& args) {
  Run(name, args, 0);
}

int32_t SnippetWorld::Global(std::string_view name, int32_t index) {
  return processor_.ReadGlobal(Address(name) + 4 * index);
}

vx::TVxHandle SnippetWorld::NewString(std::string_view text) {
  auto& string =
      static_cast<vx::TVxStringObject&>(manager_.NewObject(vx::TVxStringObject::kClassIndex));
  string.SetText(text);
  return string.Handle();
}

std::string SnippetWorld::TextOf(vx::TVxHandle handle) {
  const auto* string = dynamic_cast<vx::TVxStringObject*>(manager_.Find(handle));
  return string ? string->Text() : "<no String object>";
}

std::string SnippetWorld::TakeText(vx::TVxHandle handle) {
  std::string text = TextOf(handle);
  manager_.SendMsg(handle, -1);
  return text;
}

int SnippetWorld::LiveStrings() const {
  int count = 0;
  for (int i = 0; i < manager_.Count(); ++i)
    count += manager_.GetObject(i).ClassIndex() == vx::TVxStringObject::kClassIndex;
  return count;
}

FakeSystem& SnippetWorld::System() { return dynamic_cast<FakeSystem&>(manager_.GetObject(0)); }

}  // namespace vxc::test
