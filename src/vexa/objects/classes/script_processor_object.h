#pragma once

// Class 24: the bridge between the course program and one scene-script interpreter. The
// program registers command classes and loads scripts through its messages; the interpreter
// runs each command's handler routine through it, with the handle bound to the line's object
// ID pushed as the routine's argument; the handler reads the line's parameters and writes its
// results through its messages again, nested inside the run.
//
// The lists that its messages take (class 19) are only read.

#include <cstdint>
#include <string>

#include "vexa/objects/framework/script_object.h"
#include "vexa/script/script_processor.h"

namespace vx {

class TVxScriptProcessorObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::ScriptProcessor::kClass;

  TVxScriptProcessorObject();

  void HandleMessage(int32_t message) override;

  // The interpreter itself. Runs go through messages 3 and 4: inside a message the object
  // outlives a handler that destroys it, outside one it would not.
  TVxScriptProcessor& Processor() { return processor_; }

 private:
  VX_SCRIPT_PROCESSOR_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  // The answer to the interpreter's command event: the handler routine runs to its end with
  // the bound handle as its argument. When the routine destroyed this object (a scene change
  // in a nested message loop, say), the script stops after the line.
  void ProcessorCallback(int32_t handlerAddress, int32_t handle);
  // Message 4. Sent by the handler of the line being executed, from that handler's own run
  // (gotoIfCorrect, say), it only moves the script, which goes on from the label in the run
  // executing the line once the handler has returned; the lines run as in a nested run, which
  // a loop of such jumps would deepen on every pass. Sent from anywhere else (an event in a
  // message loop that the handler opened, an end routine, another script), it runs the script
  // nested there.
  void RunFromLabel(const std::string& label);
  // Messages 1, 3 and 4: with errorsEndMessage_ set, an error ends only the work, under a guard
  // of its own that reports it and puts the machine back as at the message's entry; the script
  // then stands stopped, with its handler brackets as they were.
  template <class Work>
  void RunScriptWork(Work&& work);

  TVxScriptProcessor processor_;
  // The machine's nesting (TVxProcessor::Nesting) inside the run of the handler of the line
  // being executed; 0 while no handler of this object's lines runs.
  int32_t handlerNesting_ = 0;
  bool errorsEndMessage_ = false;
};

}  // namespace vx
