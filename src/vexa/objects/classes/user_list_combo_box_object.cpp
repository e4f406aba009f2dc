#include "vexa/objects/classes/user_list_combo_box_object.h"

#include <string>
#include <vector>

#include "ka/assertion.h"
#include "ka/background.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/users_directory.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxUserListComboBoxObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  comboBox_ = plat::NewComboBox(*background);
  comboBox_->SetOnEnter([this] { Enter(); });
}

void TVxUserListComboBoxObject::OnDestroy() { comboBox_.reset(); }

void TVxUserListComboBoxObject::Enter() {
  // When the routine destroys the box, the object and its control go as the routine returns;
  // nothing here touches either afterwards.
  RunGuardedEventRoutine(enterRoutine_);
}

void TVxUserListComboBoxObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_USER_LIST_COMBO_BOX_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxUserListComboBoxObject::MsgSetLeft() { comboBox_->SetLeft(PopInt()); }

void TVxUserListComboBoxObject::MsgSetTop() { comboBox_->SetTop(PopInt()); }

void TVxUserListComboBoxObject::MsgSetWidth() { comboBox_->SetWidth(PopInt()); }

void TVxUserListComboBoxObject::MsgSetText() { comboBox_->SetText(PopString()); }

void TVxUserListComboBoxObject::MsgGetNormalizedText() {
  PushString(NormalizeUserName(comboBox_->Text()));
}

void TVxUserListComboBoxObject::MsgFocus() { comboBox_->Focus(); }

void TVxUserListComboBoxObject::MsgFillWithUsers() {
  comboBox_->SetItems(UsersDirExists() ? ListUsers(GetUsersDir()) : std::vector<std::string>{});
}

void TVxUserListComboBoxObject::MsgSetEnterRoutine() { enterRoutine_ = PopInt(); }

}  // namespace vx
