#pragma once

// Keeps every live script object, in creation order, and stands between them and the bytecode:
// it creates objects by class index for `createobj`, delivers numbered messages for `method` and
// `method2`, destroys objects on message -1, at scene transitions (the scene-scoped ones) and,
// when it goes, all that remain.
//
// Handles are process-wide counters, so a handle of a destroyed object stays invalid. An object
// destroyed while its own code runs (a handler, an event routine) leaves the list and loses its
// handle at once, but gets OnDestroy and is freed only when that code has returned; only when
// the manager itself goes meanwhile does OnDestroy come in its turn, and the freeing still waits.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vexa/vm/context.h"
#include "vexa/vm/object.h"
#include "vexa/vm/object_manager_interface.h"

namespace vx {

// A new object of the class, or nullptr for an index that names no class.
using TVxClassFactory = std::function<std::unique_ptr<TVxObject>(int32_t classIndex)>;

class TVxObjectManager final : public ObjectManagerInterface {
 public:
  static constexpr std::string_view kInvalidClassPrefix =
      "CreateObject: Invalid class (ClassIndex=";
  static constexpr std::string_view kInvalidHandlePrefix = "sendmsg: invalid handle: $";
  static constexpr std::string_view kInvalidDestroyPrefix =
      "sendmsg/gmi_destroy: invalid handle: $";
  static constexpr std::string_view kCheckCreatedText = "Check that object was created before use.";

  // A handle as the reports write it: 8 upper-case hexadecimal digits.
  static std::string HandleDigits(TVxHandle handle);
  static std::string InvalidClassText(int32_t classIndex);
  static std::string InvalidHandleText(TVxHandle handle);
  static std::string InvalidDestroyText(TVxHandle handle);

  // The context's machine, stack and view are not owned; script objects reach them here.
  TVxObjectManager(const TVxContext& context, TVxClassFactory factory);
  TVxObjectManager(const TVxObjectManager&) = delete;
  TVxObjectManager& operator=(const TVxObjectManager&) = delete;
  ~TVxObjectManager() override { DestroyAllObjects(); }

  // Creates, registers and announces (-2) a new object. An index without a class shows its error
  // box and ends the program through the internal-error halt. For companion objects of natives,
  // whose creation runs no bytecode that could destroy them.
  TVxObject& NewObject(int32_t classIndex);
  // The same for `createobj`: the new object's handle, also when bytecode that its creation let
  // run has destroyed it meanwhile (the handle then names no object).
  TVxHandle CreateObject(int32_t classIndex) override;

  // Delivers message to the object; -1 destroys it. A handle that names no live object is
  // reported in plain boxes and nothing is delivered: the message's arguments stay on the stack.
  void SendMsg(TVxHandle handle, int32_t message) override;

  // Destroys the remaining objects in creation order, except the oldest (the System object),
  // which goes last.
  void DestroyAllObjects() override;

  // Destroys every scene-scoped object, newest first.
  void DestroySceneObjects();

  // The live objects in creation order, oldest at index 0.
  int Count() const { return static_cast<int>(objects_.size()); }
  TVxObject& GetObject(int index) const { return *objects_.at(static_cast<size_t>(index)); }

  // The live object with that handle, or nullptr.
  TVxObject* Find(TVxHandle handle) const;

  // The two boxes of a message to an invalid handle.
  void ReportInvalidHandle(TVxHandle handle) const;

  TVxProcessor& Processor() const { return *context_.processor; }
  TVxStack& Stack() const { return *context_.stack; }
  TVxView* View() const { return context_.view; }

 private:
  friend class TVxObjectInUse;

  // Creates and registers a new object, not yet announced.
  TVxObject& Register(int32_t classIndex);
  void Destroy(TVxObject& object);
  void Destroy(std::deque<std::unique_ptr<TVxObject>>::iterator listed);
  void Release(std::unique_ptr<TVxObject> object);
  void ReleaseDeferred(TVxObject& object);

  TVxContext context_;
  TVxClassFactory factory_;
  // A deque, so that the teardown takes each oldest object off the front in constant time.
  std::deque<std::unique_ptr<TVxObject>> objects_;
  std::unordered_map<TVxHandle, TVxObject*> byHandle_;
  // Destroyed while their own code still runs; released when it returns.
  std::vector<std::unique_ptr<TVxObject>> deferred_;
  bool tearingDown_ = false;
};

// Marks an object's own code as running for the life of the scope: a destroy request meanwhile
// takes effect at once for the handle, while OnDestroy and the freeing wait until the last such
// scope on the object ends. The manager opens one around every message it delivers; objects
// open one around each event routine they run.
class TVxObjectInUse {
 public:
  explicit TVxObjectInUse(TVxObject& object) : object_(object) { ++object_.useCount_; }
  TVxObjectInUse(const TVxObjectInUse&) = delete;
  TVxObjectInUse& operator=(const TVxObjectInUse&) = delete;
  ~TVxObjectInUse();

 private:
  TVxObject& object_;
};

}  // namespace vx
