/*
 * Gives scripts an editable combo box on the scene background that can list the known users and
 * runs a script routine on Enter. OnCreate must have made the control before a message arrives,
 * since HandleMessage uses it without a test.
 */
#include "vexa/objects/user_list_combo_box_object.h"

#include <string>
#include <vector>

#include "ka/assertion.h"
#include "ka/background.h"
#include "vexa/objects/input_lock.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/users_directory.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxUserListComboBoxObject::OnCreate() {
  ka::TBackground* background = Background();
  // Must come before the next line, which dereferences the pointer.
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  comboBox_ = plat::NewComboBox(*background);
  // The callback holds this object's address, so the control must not outlive the object.
  comboBox_->SetOnEnter([this] { Enter(); });
}

void TVxUserListComboBoxObject::OnDestroy() { comboBox_.reset(); }

void TVxUserListComboBoxObject::Enter() {
  // When the routine destroys the box, the object and its control go as the routine returns;
  // nothing here touches either afterwards.
  RunGuarded(Manager().Processor(), [this] { RunEventRoutine(enterRoutine_); });
}

void TVxUserListComboBoxObject::FillWithUsers() {
  // Without a users directory the box is emptied and nothing is listed.
  comboBox_->SetItems(UsersDirExists() ? ListUsers(GetUsersDir()) : std::vector<std::string>{});
}

void TVxUserListComboBoxObject::HandleMessage(int32_t message) {
  using M = protocol::UserListComboBox;
  switch (message) {
    case M::kSetLeft:
      comboBox_->SetLeft(PopInt());
      break;
    case M::kSetTop:
      comboBox_->SetTop(PopInt());
      break;
    case M::kSetWidth:
      comboBox_->SetWidth(PopInt());
      break;
    case M::kSetText:
      comboBox_->SetText(PopString());
      break;
    case M::kGetNormalizedText:
      // Gives the name in normalized form, which may differ from what the box shows.
      PushString(NormalizeUserName(comboBox_->Text()));
      break;
    case M::kFocus:
      comboBox_->Focus();
      break;
    case M::kFillWithUsers:
      FillWithUsers();
      break;
    case M::kSetEnterRoutine:
      enterRoutine_ = PopInt();
      break;
    default:
      TVxScriptObject::HandleMessage(message);
  }
}

}  // namespace vx
