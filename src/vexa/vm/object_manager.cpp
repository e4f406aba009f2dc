#include "vexa/vm/object_manager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "ka/internal_check.h"
#include "platform/dialogs/dialogs.h"

namespace vx {
namespace {

// Shared by every manager of the process, so that no handle is ever given out twice.
TVxHandle gLastHandle = 0;

TVxHandle NextHandle() {
  ka::InternalCheck(gLastHandle < std::numeric_limits<TVxHandle>::max(),
                    "TVxObjectManager: no handles left");
  return ++gLastHandle;
}

void ShowPlainBox(const std::string& text) {
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Plain, text);
}

}  // namespace

std::string TVxObjectManager::HandleDigits(TVxHandle handle) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<uint32_t>(handle));
  return digits;
}

std::string TVxObjectManager::InvalidClassText(int32_t classIndex) {
  return std::string(kInvalidClassPrefix) + std::to_string(classIndex) + ")";
}

std::string TVxObjectManager::InvalidHandleText(TVxHandle handle) {
  return std::string(kInvalidHandlePrefix) + HandleDigits(handle);
}

std::string TVxObjectManager::InvalidDestroyText(TVxHandle handle) {
  return std::string(kInvalidDestroyPrefix) + HandleDigits(handle);
}

TVxObjectManager::TVxObjectManager(const TVxContext& context, TVxClassFactory factory)
    : context_(context), factory_(std::move(factory)) {}

void TVxObjectManager::DestroyAllObjects() {
  tearingDown_ = true;
  // Destroyed earlier while their own code ran, which still runs below this teardown.
  auto waiting = std::move(deferred_);
  for (auto& object : waiting) Release(std::move(object));
  while (objects_.size() > 1) Destroy(objects_.begin() + 1);
  if (!objects_.empty()) Destroy(objects_.begin());
  tearingDown_ = false;
}

TVxObject& TVxObjectManager::NewObject(int32_t classIndex) {
  TVxObject& created = Register(classIndex);
  SendMsg(created.handle_, kMsgCreated);
  return created;
}

TVxHandle TVxObjectManager::CreateObject(int32_t classIndex) {
  // Taken before the announcement, which may free an object destroyed during its creation.
  const TVxHandle handle = Register(classIndex).handle_;
  SendMsg(handle, kMsgCreated);
  return handle;
}

TVxObject& TVxObjectManager::Register(int32_t classIndex) {
  std::unique_ptr<TVxObject> object = factory_(classIndex);
  if (!object) {
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, InvalidClassText(classIndex));
    ka::InternalError();
  }
  TVxObject& created = *object;
  created.handle_ = NextHandle();
  created.classIndex_ = classIndex;
  created.manager_ = this;
  created.sceneScoped_ = classIndex != 0 && classIndex != 1;
  byHandle_.emplace(created.handle_, &created);
  objects_.push_back(std::move(object));
  return created;
}

void TVxObjectManager::SendMsg(TVxHandle handle, int32_t message) {
  TVxObject* object = Find(handle);
  if (message == kMsgDestroy) {
    if (object) {
      Destroy(*object);
    } else if (handle != 0) {
      ShowPlainBox(InvalidDestroyText(handle));
    }
    return;
  }
  if (!object) {
    ReportInvalidHandle(handle);
    return;
  }
  TVxObjectInUse inUse(*object);
  object->HandleMessage(message);
  // Nothing of the manager may be touched from here on: the handler may have destroyed it.
}

void TVxObjectManager::DestroySceneObjects() {
  // Taken first, so that objects which OnDestroy handlers destroy or create meanwhile are
  // neither visited twice nor destroyed on the way.
  std::vector<TVxHandle> newestFirst;
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    if ((*it)->SceneScoped()) newestFirst.push_back((*it)->Handle());
  }
  for (TVxHandle handle : newestFirst) {
    TVxObject* object = Find(handle);
    if (object && object->SceneScoped()) Destroy(*object);
  }
}

TVxObject* TVxObjectManager::Find(TVxHandle handle) const {
  auto found = byHandle_.find(handle);
  return found == byHandle_.end() ? nullptr : found->second;
}

void TVxObjectManager::ReportInvalidHandle(TVxHandle handle) const {
  ShowPlainBox(InvalidHandleText(handle));
  ShowPlainBox(std::string(kCheckCreatedText));
}

void TVxObjectManager::Destroy(TVxObject& object) {
  // Objects are mostly destroyed soon after they were made, so the search starts at the newest.
  auto found = std::find_if(objects_.rbegin(), objects_.rend(),
                            [&](const auto& listed) { return listed.get() == &object; });
  Destroy(std::next(found).base());
}

void TVxObjectManager::Destroy(std::deque<std::unique_ptr<TVxObject>>::iterator listed) {
  std::unique_ptr<TVxObject> owned = std::move(*listed);
  TVxObject& object = *owned;
  objects_.erase(listed);
  byHandle_.erase(object.handle_);
  object.stage_ = TVxObject::Stage::Destroyed;
  if (object.useCount_ > 0 && !tearingDown_) {
    deferred_.push_back(std::move(owned));
    return;
  }
  Release(std::move(owned));
}

void TVxObjectManager::Release(std::unique_ptr<TVxObject> object) {
  object->stage_ = TVxObject::Stage::Releasing;
  object->HandleMessage(kMsgDestroying);
  // Only when the manager goes while the object's own code still runs below: the end of that
  // code frees the object.
  if (object->useCount_ > 0) {
    object->stage_ = TVxObject::Stage::Orphaned;
    object->manager_ = nullptr;
    object.release();
  }
}

void TVxObjectManager::ReleaseDeferred(TVxObject& object) {
  auto found = std::find_if(deferred_.begin(), deferred_.end(),
                            [&](const auto& waiting) { return waiting.get() == &object; });
  std::unique_ptr<TVxObject> owned = std::move(*found);
  deferred_.erase(found);
  Release(std::move(owned));
}

TVxObjectInUse::~TVxObjectInUse() {
  if (--object_.useCount_ > 0) return;
  if (object_.stage_ == TVxObject::Stage::Destroyed) {
    object_.manager_->ReleaseDeferred(object_);
  } else if (object_.stage_ == TVxObject::Stage::Orphaned) {
    delete &object_;
  }
}

}  // namespace vx
