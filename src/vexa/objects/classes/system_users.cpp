#include <vector>

#include "platform/text/ansi_text.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/res/app_vars.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/users_directory.h"

namespace vx {

void TVxSystemObject::MsgGetUserBool() {
  const bool fallback = PopBool();
  PushBool(user_->Store().GetBool(PopString(), fallback));
}

void TVxSystemObject::MsgSetUserBool() {
  const bool value = PopBool();
  user_->Store().SetBool(PopString(), value);
}

void TVxSystemObject::MsgDeleteUserVars() {
  const std::string suffix = PopString();
  user_->Store().DeleteMatching(PopString(), suffix);
}

void TVxSystemObject::MsgGetUserVar() {
  const std::string fallback = PopString();
  PushString(user_->Store().GetStr(PopString(), fallback));
}

void TVxSystemObject::MsgSetUserVar() {
  const std::string value = PopString();
  user_->Store().SetStr(PopString(), value);
}

void TVxSystemObject::MsgLogin() { PushBool(Login(PopString()) == TVxLoginFailure::None); }

TVxLoginFailure TVxSystemObject::Login(std::string_view name) {
  TVxLogin login = LogInLearner(name);
  if (!login.user) {
    GetAppVars().SetStr(kCurrentLoginNameVar, "");
    return login.failure;
  }
  SetCurrentUser(std::move(login.user));
  GetAppVars().SetStr(kCurrentLoginNameVar, name);
  return TVxLoginFailure::None;
}

void TVxSystemObject::MsgUserExists() {
  const std::string name = PopString();
  const std::vector<std::string> users = ListUsers(GetUsersDir());
  bool found = false;
  for (const std::string& user : users) found = found || plat::AnsiSameText(user, name);
  PushBool(found);
}

void TVxSystemObject::MsgIsValidUserName() { PushBool(IsValidUserName(PopString())); }

}  // namespace vx
