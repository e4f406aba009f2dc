#pragma once

// The base of every script object. The object manager creates, registers and destroys objects;
// it talks to them only through the three virtual operations below. Classes handle their own
// message numbers in HandleMessage and pass every other number to their parent's.

#include <cstdint>
#include <string>
#include <string_view>

#include "vexa/vm/set.h"

namespace vx {

class TVxObjectManager;

// Names one live script object: a positive counter value that is never used twice in a process.
// It travels on the stack as it stands; 0 names no object.
using TVxHandle = int32_t;

// The message numbers common to every class.
inline constexpr int32_t kMsgDestroy = -1;     // handled by the manager, never delivered
inline constexpr int32_t kMsgCreated = -2;     // the manager announces the new object: OnCreate
inline constexpr int32_t kMsgDestroying = -3;  // the manager is about to free it: OnDestroy

class TVxObject {
 public:
  TVxObject() = default;
  TVxObject(const TVxObject&) = delete;
  TVxObject& operator=(const TVxObject&) = delete;
  virtual ~TVxObject() = default;

  // The fixed reason of the internal-error halt for a message no class handled.
  static std::string UnknownMessageText(int32_t classIndex, int32_t message);

  // Handles message; the base runs OnCreate for -2 and OnDestroy for -3 when the manager sends
  // them, ignores every other negative number (so also -2 and -3 sent by bytecode, which would
  // otherwise build or free an object's components a second time) and halts for any other.
  virtual void HandleMessage(int32_t message);

  int32_t ClassIndex() const { return classIndex_; }
  TVxHandle Handle() const { return handle_; }
  TVxObjectManager& Manager() const { return *manager_; }

  // Set at creation for every class but String (0) and System (1): a scene transition destroys
  // the object. Owners clear it on the companion objects they make for themselves.
  bool SceneScoped() const { return sceneScoped_; }
  void SetSceneScoped(bool sceneScoped) { sceneScoped_ = sceneScoped; }

  // True once the object has been destroyed: its handle is no longer valid. Code that ran
  // bytecode from inside the object checks it before going on with the object's work.
  bool Destroyed() const { return stage_ >= Stage::Destroyed; }

  TVxSet& Groups() { return groups_; }
  const TVxSet& Groups() const { return groups_; }
  std::string GetGroups() const { return groups_.GetText(); }
  void SetGroups(std::string_view text) { groups_.SetText(text); }

  // Called by every script object just before it runs one of its event routines.
  void BeforeEventHandler() {}

 protected:
  virtual void OnCreate() {}
  virtual void OnDestroy() {}

  // The internal-error halt for a message that no class along the way handles.
  [[noreturn]] void HaltUnknownMessage(int32_t message) const;

 private:
  friend class TVxObjectManager;
  friend class TVxObjectInUse;

  // Registered: in the manager's list, not yet announced. Live: OnCreate has been called.
  // Destroyed: out of the list, waiting for its own code to return. Releasing: OnDestroy runs,
  // then the manager frees it. Orphaned: the manager went while the object's code still ran;
  // OnDestroy has run and the last TVxObjectInUse frees the object.
  enum class Stage { Registered, Live, Destroyed, Releasing, Orphaned };

  int32_t classIndex_ = -1;
  TVxHandle handle_ = 0;
  TVxObjectManager* manager_ = nullptr;
  bool sceneScoped_ = false;
  TVxSet groups_;
  Stage stage_ = Stage::Registered;
  // How many of the object's own handlers and event routines are running now.
  int useCount_ = 0;
};

}  // namespace vx
