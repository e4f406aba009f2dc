#pragma once

// The base of every script class: the named properties (messages 1000 and 1001) and the helpers
// through which handlers take their arguments from the stack and give their results back.
//
// Protocol of every message: the sender pushes the arguments first to last, then the message
// number and the handle; the handler pops the arguments last to first and pushes at most one
// result after its last pop. A string travels as a String object that the sender made for the
// purpose and the receiver consumes (PopString); a string result is a new String object that
// the caller owns (PushString).
//
// Every class dispatches from its message list in the protocol header (VX_<CLASS>_MESSAGES),
// as the run loop dispatches from the opcode table: the class declares one handler per row,
//   VX_SPRITE_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)   declares void MsgSetLeft(); and so on,
// and its HandleMessage switches over the rows and passes every other number to its parent:
//   switch (message) {
//     VX_SPRITE_MESSAGES(VX_MESSAGE_CASE)
//     default:
//       TVxScriptObject::HandleMessage(message);
//   }
// A message the protocol declares is then a handler the linker asks for.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ka/base/exception.h"
#include "vexa/objects/protocol.h"
#include "vexa/vm/object.h"

#define VX_DECLARE_MESSAGE_HANDLER(name, number, params, result) void Msg##name();
#define VX_MESSAGE_CASE(name, number, params, result) \
  case number: Msg##name(); break;

namespace ka {
class TBackground;
}

namespace vx {

class TVxView;

// A popped handle that names no live object of the class the message expects. It has been
// reported like a message to an invalid handle; the run that passed it is abandoned.
class EVxInvalidHandle : public ka::Exception {
 public:
  EVxInvalidHandle(TVxHandle handle, int32_t expectedClass);
};

class TVxScriptObject : public TVxObject {
 public:
  void HandleMessage(int32_t message) override;

  // The properties as name=value lines; names compare without regard to case.
  const std::string& PropertyText() const { return properties_; }
  // Sets or replaces the line of the name; an empty value removes it.
  void SetProperty(std::string_view name, std::string_view value);

  TVxView* View() const;
  // The scene background, parent of every sprite and control that script objects make: the
  // installed System host's; nullptr while there is none.
  ka::TBackground* Background() const;

  // Runs the routine at that address to its end (nested when a run is active); the caller has
  // pushed its arguments.
  void RunProc(int32_t routine);

  // Runs an event routine (0: none) with the object's own handle and then the event's values as
  // its arguments. The object stays alive until the routine returns, even when it destroys it.
  void RunEventRoutine(int32_t routine, std::initializer_list<int32_t> values = {});
  // The same as a guarded entry of its own: for an event that a control raises outside any run.
  void RunGuardedEventRoutine(int32_t routine, std::initializer_list<int32_t> values = {});

  // The NUL-terminated text at an image address.
  std::string LiteralText(int32_t address) const;

  int32_t PopInt();
  // True when the low 8 bits of the cell are not 0.
  bool PopBool();
  // The text of the String object whose handle is on top, which is destroyed.
  std::string PopString();
  // A handle that must name a live object of the class; anything else is reported like an
  // invalid handle and raises EVxInvalidHandle. The object is not consumed.
  template <class T>
  T& PopObject(int32_t classIndex);
  // The same, where 0 stands for no object: nullptr.
  template <class T>
  T* PopObjectOrNone(int32_t classIndex);

  void PushInt(int32_t value);
  void PushBool(bool value) { PushInt(value ? 1 : 0); }
  // Pushes the handle of a new String object holding text; the receiver owns it.
  void PushString(std::string_view text);
  // A new String object holding text, for an event routine's argument that the routine owns.
  TVxHandle NewString(std::string_view text);

 private:
  template <class T>
  T& ObjectOfClass(TVxHandle handle, int32_t classIndex) const;
  TVxObject* LiveObjectOfClass(TVxHandle handle, int32_t classIndex) const;
  [[noreturn]] void RejectHandle(TVxHandle handle, int32_t expectedClass) const;

  VX_OBJECT_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  std::string properties_;
};

template <class T>
T& TVxScriptObject::PopObject(int32_t classIndex) {
  return ObjectOfClass<T>(PopInt(), classIndex);
}

template <class T>
T* TVxScriptObject::PopObjectOrNone(int32_t classIndex) {
  const TVxHandle handle = PopInt();
  return handle == 0 ? nullptr : &ObjectOfClass<T>(handle, classIndex);
}

template <class T>
T& TVxScriptObject::ObjectOfClass(TVxHandle handle, int32_t classIndex) const {
  T* typed = dynamic_cast<T*>(LiveObjectOfClass(handle, classIndex));
  if (!typed) RejectHandle(handle, classIndex);
  return *typed;
}

}  // namespace vx
