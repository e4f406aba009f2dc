#include "vexa/objects/classes/zu1_test_manager_object.h"

#include <string>
#include <vector>

#include "vexa/objects/classes/string_list_object.h"
#include "vexa/res/res_manager.h"

namespace vx {

TVxZu1TestManagerObject::TVxZu1TestManagerObject()
    : manager_([](std::string_view name) { return ResManager().LoadStringsResource(name); }) {}

void TVxZu1TestManagerObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_ZU1_TEST_MANAGER_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxZu1TestManagerObject::MsgLoad() {
  const std::string levels = PopString();
  std::string schedule = PopString();
  const std::string resource = PopString();
  PushBool(manager_.Load(resource, std::move(schedule), levels));
}

void TVxZu1TestManagerObject::MsgSelectTestItems() {
  TVxStringListObject& list = PopObject<TVxStringListObject>(TVxStringListObject::kClassIndex);
  const int32_t count = PopInt();
  std::vector<std::string> lines;
  const bool done = manager_.SelectTestItems(count, lines);
  list.SetTexts(lines);
  PushBool(done);
}

void TVxZu1TestManagerObject::MsgRecordTestAnswer() {
  const bool right = PopBool();
  const std::string id = PopString();
  PushBool(manager_.RecordTestAnswer(id, right));
}

void TVxZu1TestManagerObject::MsgExpireData() { PushString(manager_.ExpireData()); }

void TVxZu1TestManagerObject::MsgCountAtLevel() { PushInt(manager_.CountAtLevel(PopInt())); }

void TVxZu1TestManagerObject::MsgLastAnswerWasNew() { PushBool(manager_.LastAnswerWasNew()); }

void TVxZu1TestManagerObject::MsgLastLevel() { PushInt(manager_.LastLevel()); }

void TVxZu1TestManagerObject::MsgErrorText() { PushString(manager_.ErrorText()); }

void TVxZu1TestManagerObject::MsgStorageKey() {
  const std::string suffix = PopString();
  const std::string resource = PopString();
  PushString(manager_.StorageKey(resource, suffix));
}

}  // namespace vx
