#include "e2e/lab_player_course.h"

#include <stdexcept>

#include "app/form.h"
#include "vexa/script/script_processor.h"
#include "vexa/view/view.h"

namespace vexa_test {
namespace {

constexpr QPoint kFormPosition{240, 160};

CourseSetup CourseOf(const LabCourseSetup& lab, const ScratchDirectory& scratch) {
  CourseSetup setup;
  setup.resources["main.sce"] = SceneScript({
      "pemuli_getInstallStatus installed",
      "pemuli_setInitialPositions " + std::to_string(kVideoLeft) + " " + std::to_string(kVideoTop) + " " +
          std::to_string(kControllerLeft) + " " + std::to_string(kControllerTop),
      "createSpriteEx1 play 0 0 40 20 `` :play",
      "createSpriteEx1 close 50 0 40 20 `` :close",
      "createSpriteEx1 next 100 0 40 20 `` other.sce",
      "END",
      ":play",
      "pemuli_play `" + lab.media + "`",
      "END",
      ":close",
      "pemuli_close",
      "END",
  });
  setup.resources["other.sce"] = SceneScript({
      "createSpriteEx1 close 50 0 40 20 `` :close",
      "END",
      ":close",
      "pemuli_close",
      "END",
  });
  setup.mediaFiles[std::string(kLabMediaFile)] = "clip";
  setup.environment = {{"XDG_CONFIG_HOME", scratch / "config"},
                       {kFakePlayerTitle, "uPrax"},
                       {kFakePlayerRecord, scratch / "player.record"}};
  for (const auto& [name, value] : lab.environment) setup.environment[name] = value;
  return setup;
}

}  // namespace

LabPlayerCourse::LabPlayerCourse(LabCourseSetup setup) : player_(std::in_place, CourseOf(setup, scratch_)) {
  if (!setup.executable.empty()) vx::test::LabPlayerFixture::Register(vx::kPemuliRegistrationKey, setup.executable);
}

void LabPlayerCourse::Start() {
  player_->Start();
  if (!player_->Form()) throw std::logic_error("LabPlayerCourse: the program did not start");
  player_->Form()->move(kFormPosition);
  player_->PumpUntilIdle();
}

void LabPlayerCourse::ClickButton(std::string_view id) {
  const std::optional<SceneSprite> button = player_->SpriteWithId(id);
  if (!button) throw std::logic_error("LabPlayerCourse: no button " + std::string(id));
  player_->Click(button->Centre());
}

std::string LabPlayerCourse::SceneVar(std::string_view name) const {
  const vx::TVxScriptProcessor* interpreter = player_->SceneInterpreter();
  return interpreter ? interpreter->GetSceneVar(name) : "";
}

QPoint LabPlayerCourse::ViewOrigin() const { return player_->Form()->View()->mapToGlobal(QPoint(0, 0)); }

vx::test::SixValues LabPlayerCourse::Settings() {
  return vx::test::LabPlayerFixture::ReadValues(kUpraxBase, kUpraxUsage);
}

void LabPlayerCourse::SetSettings(const vx::test::SixValues& values) {
  vx::test::LabPlayerFixture::WriteValues(kUpraxBase, kUpraxUsage, values);
}

std::string LabPlayerCourse::RegistryText() { return ReadWholeFile(plat::SystemRegistry().FilePath()); }

}  // namespace vexa_test
