#include "vexa/vm/object_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "ka/base/exception.h"
#include "ka/internal_check.h"
#include "support/recording_dialogs.h"

namespace vx {
namespace {

using Box = std::pair<plat::BoxKind, std::string>;

// What the recording objects did, in order: +h for OnCreate, -h for OnDestroy, h for message 0.
std::vector<int64_t> gEvents;
// Counts instances constructed but not yet freed, which separates freeing the memory from the
// earlier OnDestroy.
int gAliveInstances = 0;

constexpr int32_t kMsgRecord = 0;
constexpr int32_t kMsgRunAction = 1;

// Message 1 runs `action`, which a test sets per object, so arbitrary code can run while the
// manager has the object in use. It must be set before that message is sent, because calling an
// empty std::function throws.
class RecordingObject : public TVxObject {
 public:
  RecordingObject() { ++gAliveInstances; }
  ~RecordingObject() override { --gAliveInstances; }

  std::function<void(RecordingObject&)> action;
  std::function<void(RecordingObject&)> onDestroy;
  int payload = 0;

  void HandleMessage(int32_t message) override {
    switch (message) {
      case kMsgRecord:
        gEvents.push_back(Handle());
        break;
      case kMsgRunAction:
        action(*this);
        break;
      default:
        TVxObject::HandleMessage(message);
    }
  }

 protected:
  void OnCreate() override { gEvents.push_back(int64_t{Handle()}); }
  void OnDestroy() override {
    gEvents.push_back(-int64_t{Handle()});
    // Runs after the entry is logged, so objects it destroys in turn appear later in the list.
    if (onDestroy) onDestroy(*this);
  }
};

// Every index from 0 to 26 names a recording class; anything else names none.
std::unique_ptr<TVxObject> RecordingFactory(int32_t classIndex) {
  if (classIndex < 0 || classIndex > 26) return nullptr;
  return std::make_unique<RecordingObject>();
}

class ObjectManagerTest : public ::testing::Test {
 protected:
  ObjectManagerTest() { gEvents.clear(); }
  // Managers are locals of the test bodies, so they are gone before this check and a leaked object
  // shows as a non-zero count.
  ~ObjectManagerTest() override { EXPECT_EQ(gAliveInstances, 0); }

  RecordingObject& Create(TVxObjectManager& manager, int32_t classIndex) {
    return static_cast<RecordingObject&>(manager.NewObject(classIndex));
  }

  static int64_t Created(const TVxObject& object) { return object.Handle(); }
  // Needs a live object: tests compute the expected values before the destruction, while the
  // references are still valid.
  static int64_t Destroyed(const TVxObject& object) { return -int64_t{object.Handle()}; }

  plat::InstalledRecordingDialogs dialogs;
};

constexpr TVxHandle kNeverIssued = static_cast<TVxHandle>(0xDEADBEEFu);

TEST_F(ObjectManagerTest, CreationRegistersAndAnnouncesTheObject) {
  TVxObjectManager manager({}, RecordingFactory);
  RecordingObject& object = Create(manager, 5);
  EXPECT_GT(object.Handle(), 0);
  EXPECT_EQ(object.ClassIndex(), 5);
  EXPECT_EQ(&object.Manager(), &manager);
  EXPECT_EQ(manager.Find(object.Handle()), &object);
  EXPECT_EQ(manager.Count(), 1);
  EXPECT_EQ(gEvents, (std::vector<int64_t>{Created(object)}));
  EXPECT_EQ(object.GetGroups(), "");
}

TEST_F(ObjectManagerTest, SceneScopedForEveryClassButStringAndSystem) {
  TVxObjectManager manager({}, RecordingFactory);
  for (int32_t classIndex = 0; classIndex <= 26; ++classIndex) {
    // Indexes 0 and 1 are the exceptions; 2 to 26 give true.
    EXPECT_EQ(manager.NewObject(classIndex).SceneScoped(), classIndex > 1) << classIndex;
  }
}

TEST_F(ObjectManagerTest, HandlesAreNeverReusedInTheProcess) {
  // Outlives the managers, so a numbering that restarted with a new manager would collide in the
  // second round.
  std::set<TVxHandle> seen;
  for (int round = 0; round < 3; ++round) {
    TVxObjectManager manager({}, RecordingFactory);
    for (int i = 0; i < 1000; ++i) {
      TVxHandle handle = manager.CreateObject(0);
      EXPECT_TRUE(seen.insert(handle).second) << handle;
      // The object goes before the next is created, the case in which a slot-based scheme would
      // hand out the same handle again.
      manager.SendMsg(handle, kMsgDestroy);
      EXPECT_EQ(manager.Find(handle), nullptr);
    }
    EXPECT_EQ(manager.Count(), 0);
  }
  EXPECT_GT(*seen.begin(), 0);
  EXPECT_TRUE(dialogs.MessageBoxes().empty());
}

TEST_F(ObjectManagerTest, MessagesReachTheObject) {
  TVxObjectManager manager({}, RecordingFactory);
  RecordingObject& a = Create(manager, 2);
  RecordingObject& b = Create(manager, 2);
  gEvents.clear();
  manager.SendMsg(b.Handle(), kMsgRecord);
  manager.SendMsg(a.Handle(), kMsgRecord);
  EXPECT_EQ(gEvents, (std::vector<int64_t>{b.Handle(), a.Handle()}));
}

TEST_F(ObjectManagerTest, MessageToAnInvalidHandleIsReportedAndNotDelivered) {
  TVxObjectManager manager({}, RecordingFactory);
  TVxHandle destroyed = manager.CreateObject(2);
  manager.SendMsg(destroyed, kMsgDestroy);
  gEvents.clear();

  manager.SendMsg(destroyed, 5);
  manager.SendMsg(0, 5);
  manager.SendMsg(kNeverIssued, kMsgRecord);

  EXPECT_TRUE(gEvents.empty());
  const Box kCheck{plat::BoxKind::Plain, "Check that object was created before use."};
  EXPECT_EQ(dialogs.MessageBoxes(),
            (std::vector<Box>{{plat::BoxKind::Plain, TVxObjectManager::InvalidHandleText(destroyed)},
                                   kCheck,
                                   {plat::BoxKind::Plain, "sendmsg: invalid handle: $00000000"},
                                   kCheck,
                                   {plat::BoxKind::Plain, "sendmsg: invalid handle: $DEADBEEF"},
                                   kCheck}));
}

TEST_F(ObjectManagerTest, DestroyRequestForAnInvalidHandleDoesNothing) {
  TVxObjectManager manager({}, RecordingFactory);
  RecordingObject& kept = Create(manager, 2);
  TVxHandle destroyed = manager.CreateObject(2);
  manager.SendMsg(destroyed, kMsgDestroy);
  gEvents.clear();

  // A destroy of handle 0 is silent, unlike an ordinary message to it; the other two invalid
  // handles get one box each, without the second hint.
  manager.SendMsg(0, kMsgDestroy);
  EXPECT_TRUE(dialogs.MessageBoxes().empty());
  manager.SendMsg(destroyed, kMsgDestroy);
  manager.SendMsg(kNeverIssued, kMsgDestroy);

  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(manager.Count(), 1);
  EXPECT_EQ(manager.Find(kept.Handle()), &kept);
  EXPECT_EQ(dialogs.MessageBoxes(),
            (std::vector<Box>{{plat::BoxKind::Plain, TVxObjectManager::InvalidDestroyText(destroyed)},
                                   {plat::BoxKind::Plain, "sendmsg/gmi_destroy: invalid handle: $DEADBEEF"}}));
}

TEST_F(ObjectManagerTest, NegativeMessagesNoClassHandlesAreIgnored) {
  TVxObjectManager manager({}, RecordingFactory);
  RecordingObject& object = Create(manager, 2);
  gEvents.clear();
  // -2 and -3 from bytecode must not build or free the object's parts a second time.
  for (int32_t message : {-7, kMsgCreated, kMsgDestroying, -1000}) manager.SendMsg(object.Handle(), message);
  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(manager.Find(object.Handle()), &object);
  EXPECT_TRUE(dialogs.MessageBoxes().empty());
}

TEST_F(ObjectManagerTest, SceneObjectsGoNewestFirstAndStringsAndSystemStay) {
  TVxObjectManager manager({}, RecordingFactory);
  RecordingObject& system = Create(manager, 1);
  RecordingObject& a = Create(manager, 2);
  RecordingObject& text = Create(manager, 0);
  RecordingObject& b = Create(manager, 3);
  RecordingObject& companion = Create(manager, 17);
  companion.SetSceneScoped(false);
  RecordingObject& c = Create(manager, 26);
  // Creation order is system, a, text, b, companion, c. Going backwards and skipping system, text
  // and the companion, which was taken out of the scene by hand, gives c, b, a.
  std::vector<int64_t> expected = {Destroyed(c), Destroyed(b), Destroyed(a)};
  gEvents.clear();

  manager.DestroySceneObjects();

  EXPECT_EQ(gEvents, expected);
  ASSERT_EQ(manager.Count(), 3);
  EXPECT_EQ(&manager.GetObject(0), &system);
  EXPECT_EQ(&manager.GetObject(1), &text);
  EXPECT_EQ(&manager.GetObject(2), &companion);

  // An object created after a sweep belongs to the next one, with the survivors still untouched.
  RecordingObject& later = Create(manager, 2);
  expected = {Destroyed(later)};
  gEvents.clear();
  manager.DestroySceneObjects();
  EXPECT_EQ(gEvents, expected);
}

TEST_F(ObjectManagerTest, SceneObjectDestroyingItsCompanionOnTheWay) {
  TVxObjectManager manager({}, RecordingFactory);
  Create(manager, 1);
  RecordingObject& companion = Create(manager, 14);
  RecordingObject& owner = Create(manager, 3);
  TVxHandle companionHandle = companion.Handle();
  // The companion is older than its owner, so the backward sweep hasn't reached it yet; it is
  // removed from under the sweep and must be neither destroyed twice nor reported as an invalid
  // handle.
  owner.onDestroy = [companionHandle](RecordingObject& self) {
    self.Manager().SendMsg(companionHandle, kMsgDestroy);
  };
  std::vector<int64_t> expected = {Destroyed(owner), Destroyed(companion)};
  gEvents.clear();

  manager.DestroySceneObjects();

  EXPECT_EQ(gEvents, expected);
  EXPECT_EQ(manager.Count(), 1);
  EXPECT_TRUE(dialogs.MessageBoxes().empty());
}

TEST_F(ObjectManagerTest, TeardownGoesInCreationOrderWithTheOldestLast) {
  std::vector<int64_t> expected;
  {
    TVxObjectManager manager({}, RecordingFactory);
    RecordingObject& system = Create(manager, 1);
    RecordingObject& a = Create(manager, 2);
    RecordingObject& b = Create(manager, 0);
    RecordingObject& c = Create(manager, 3);
    // a, b and c go in the order they were made, whatever their class or scene scope; the first
    // object waits for the end.
    expected = {Destroyed(a), Destroyed(b), Destroyed(c), Destroyed(system)};
    gEvents.clear();
  }
  EXPECT_EQ(gEvents, expected);
}

TEST_F(ObjectManagerTest, ObjectDestroyedInItsOwnHandlerIsReleasedAfterItReturns) {
  TVxObjectManager manager({}, RecordingFactory);
  RecordingObject& object = Create(manager, 2);
  TVxHandle handle = object.Handle();
  bool invalidInside = false;
  std::vector<int64_t> eventsInside;
  object.action = [&](RecordingObject& self) {
    self.Manager().SendMsg(self.Handle(), kMsgDestroy);
    // The handle is invalid and the count already 0, yet `self` can still be used, since only
    // OnDestroy and the freeing are put off.
    invalidInside = manager.Find(handle) == nullptr && manager.Count() == 0 && self.Destroyed();
    eventsInside = gEvents;
    self.payload = 42;  // still the object's own memory
  };
  gEvents.clear();

  manager.SendMsg(handle, kMsgRunAction);

  EXPECT_TRUE(invalidInside);
  EXPECT_TRUE(eventsInside.empty());
  EXPECT_EQ(gEvents, (std::vector<int64_t>{-int64_t{handle}}));
  EXPECT_EQ(gAliveInstances, 0);
}

// The creation of a window object lets the pending messages run, and bytecode run there may
// destroy the new object before its creation has returned.
TEST_F(ObjectManagerTest, ObjectDestroyedDuringItsCreationGivesItsHandleAndIsReleasedAfterwards) {
  class SelfEnding final : public RecordingObject {
   protected:
    void OnCreate() override {
      RecordingObject::OnCreate();
      Manager().SendMsg(Handle(), kMsgDestroy);
      payload = 42;  // still the object's own memory
    }
  };
  TVxObjectManager manager({}, [](int32_t) -> std::unique_ptr<TVxObject> { return std::make_unique<SelfEnding>(); });

  const TVxHandle handle = manager.CreateObject(11);

  EXPECT_NE(handle, 0);
  EXPECT_EQ(manager.Find(handle), nullptr);
  EXPECT_EQ(gEvents, (std::vector<int64_t>{int64_t{handle}, -int64_t{handle}}));
  EXPECT_EQ(gAliveInstances, 0);
}

TEST_F(ObjectManagerTest, NestedHandlersKeepTheObjectUntilTheOutermostReturns) {
  TVxObjectManager manager({}, RecordingFactory);
  RecordingObject& object = Create(manager, 2);
  TVxHandle handle = object.Handle();
  int depth = 0;
  std::vector<int64_t> eventsAfterInner;
  object.action = [&](RecordingObject& self) {
    // The first call marks the object in use once more and sends it the same message; the second
    // call destroys it. The inner return must release nothing, because the outer handler and the
    // mark still hold the object.
    if (++depth == 1) {
      TVxObjectInUse eventRoutine(self);
      manager.SendMsg(handle, kMsgRunAction);
      eventsAfterInner = gEvents;
      self.payload = 1;
    } else {
      manager.SendMsg(handle, kMsgDestroy);
    }
  };
  gEvents.clear();

  manager.SendMsg(handle, kMsgRunAction);

  EXPECT_TRUE(eventsAfterInner.empty());
  EXPECT_EQ(gEvents, (std::vector<int64_t>{-int64_t{handle}}));
  EXPECT_EQ(gAliveInstances, 0);
}

TEST_F(ObjectManagerTest, ObjectDestroyedBeforeItsHandlerRaisesIsStillReleased) {
  TVxObjectManager manager({}, RecordingFactory);
  RecordingObject& object = Create(manager, 2);
  object.action = [](RecordingObject& self) {
    self.Manager().SendMsg(self.Handle(), kMsgDestroy);
    throw ka::Exception("handler failed");
  };
  // The release has to happen even though the handler never returns normally, and the exception
  // still has to reach the caller.
  EXPECT_THROW(manager.SendMsg(object.Handle(), kMsgRunAction), ka::Exception);
  EXPECT_EQ(gAliveInstances, 0);
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(ObjectManagerTest, ManagerGoneWhileObjectsCodeRunsKeepsTheOrderAndFreesLater) {
  auto manager = std::make_unique<TVxObjectManager>(TVxContext{}, RecordingFactory);
  RecordingObject& system = Create(*manager, 1);
  RecordingObject& busy = Create(*manager, 2);
  RecordingObject& selfDestroyed = Create(*manager, 3);
  RecordingObject& other = Create(*manager, 0);
  // selfDestroyed leads because its destruction was requested before the manager went; the rest
  // follow the teardown order, with system last.
  std::vector<int64_t> expected = {Destroyed(selfDestroyed), Destroyed(busy), Destroyed(other),
                                   Destroyed(system)};
  bool destroyedInside = false;
  selfDestroyed.action = [&](RecordingObject& self) {
    self.Manager().SendMsg(self.Handle(), kMsgDestroy);
    // Destroys the manager while its own SendMsg is still on the call stack.
    manager.reset();
    destroyedInside = busy.Destroyed() && self.Destroyed();
    self.payload = 7;
    busy.payload = 7;
  };
  gEvents.clear();
  {
    TVxObjectInUse eventRoutine(busy);
    manager->SendMsg(selfDestroyed.Handle(), kMsgRunAction);
    // Only busy is left, held by eventRoutine. Its OnDestroy came before that of other, which is
    // already freed, so just the memory was waiting.
    EXPECT_EQ(gAliveInstances, 1);
  }
  EXPECT_TRUE(destroyedInside);
  EXPECT_EQ(gEvents, expected);
  EXPECT_EQ(gAliveInstances, 0);
}

using ObjectManagerDeathTest = ObjectManagerTest;

TEST_F(ObjectManagerDeathTest, InvalidClassShowsItsBoxAndHalts) {
  plat::InstallDialogs(nullptr);  // the console boxes show in the dying child's stderr
  TVxObjectManager manager({}, RecordingFactory);
  // 27 is one past the last valid index, and the -1 below is one before the first.
  EXPECT_EXIT(manager.CreateObject(27), ::testing::ExitedWithCode(ka::kInternalErrorExitCode),
              "CreateObject: Invalid class \\(ClassIndex=27\\)\nINTERNAL ERROR\n");
  EXPECT_EXIT(manager.CreateObject(-1), ::testing::ExitedWithCode(ka::kInternalErrorExitCode),
              "CreateObject: Invalid class \\(ClassIndex=-1\\)\nINTERNAL ERROR\n");
  // The halting calls ran in a child process, so this manager never saw them.
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(ObjectManagerDeathTest, UnhandledMessageHalts) {
  plat::InstallDialogs(nullptr);
  TVxObjectManager manager({}, RecordingFactory);
  TVxHandle handle = manager.CreateObject(7);
  // Message 2 has no case in RecordingObject, so it reaches the base class, which halts; the
  // negative messages tried earlier are ignored there instead.
  EXPECT_EXIT(manager.SendMsg(handle, 2), ::testing::ExitedWithCode(ka::kInternalErrorExitCode),
              "^INTERNAL ERROR \\(TVxObject: Unknown msg \\(ClassIndex=7 MsgIndex=2\\)\\)\n$");
  EXPECT_EXIT(manager.SendMsg(handle, 1000), ::testing::ExitedWithCode(ka::kInternalErrorExitCode),
              "MsgIndex=1000\\)\\)");
}

}  // namespace
}  // namespace vx
