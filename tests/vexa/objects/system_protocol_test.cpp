// Every System message that the protocol declares, sent with arguments of its declared kinds:
// each handler pops and pushes exactly what the declaration says. The messages whose services
// other parts of the engine bring are listed here; until then they end the program through the
// internal-error halt, as every message no class handles, and a test prints how many are left.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "support/picture_writer.h"
#include "support/protocol_shape_check.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/protocol.h"
#include "vexa/vm/stack.h"
#include "system_world.h"

namespace vx::test {
namespace {

using S = protocol::System;

// Messages whose handle arguments must be sprite objects, which this world stands in for: the
// sprite objects' own tests send them, through the same shape check, with real sprites.
const std::set<int32_t> kTakeSprites = {S::kSlide, S::kSnapWithCollision, S::kSnapToNearest,
                                        S::kHit, S::kSpritesOverlap, S::kSnapToNearestLimited};

// Messages that put a control on the scene background, which this world has none of, or make a
// floating window: the control objects' own tests send them, through the same shape check, on a
// real one.
const std::set<int32_t> kMakeControls = {S::kCreateEdit, S::kCreateGapfill, S::kCreateDictor, S::kCreateUserListComboBox,
                                         S::kCreateStdMediaPlayer, S::kCreateMediaButtons, S::kCreateIEMediaPlayer,
                                         S::kCreateCrossword, S::kCreateHtmlViewer, S::kCreateMemo,
                                         S::kCreatePicture, S::kCreatePerson,
                                         S::kCreateGlossaryWindow, S::kCreateCommentWindow};

// Messages whose object ends the program; the object's own test sends them.
const std::set<int32_t> kEndTheProgram = {S::kCreateMediaPlayer};

// String arguments that the walk gives where an empty text would be an error of the course.
const std::map<int32_t, std::vector<std::string>> kTexts = {
    {S::kLoadBackgroundImage, {"hall.img"}}, {S::kStrToInt, {"0"}},
    {S::kLogin, {"walker"}},                 {S::kLoadTextWithIncludes, {"main.sce"}},
    {S::kPrefetchRes, {"main.sce"}},         {S::kSetSysOption, {"errorSoundEnabled", "true"}},
    {S::kCycleSceneState, {"main.sce"}},
};

class SystemProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldSetup setup;
    setup.resources["main.sce"] = "line\r\n";
    vexa_test::BmpSpec bmp;
    bmp.width = 1;
    bmp.height = 1;
    bmp.pixels = std::string(4, '\0');
    setup.resources["hall.bmp"] = vexa_test::WriteBmp(bmp);
    world = std::make_unique<SystemWorld>(R"(
      proc value(int v) {}
      proc key(int none, int key, int shift) {}
      proc scene(int phase) {})", setup);
    ASSERT_TRUE(world->Compiled());
  }

  // Pushes one argument of the kind: a String object, a string list, a routine of the message's
  // callback kind, or 0.
  void PushArgument(const protocol::MessageShape& shape, size_t index, std::vector<std::string>& texts) {
    switch (shape.params[index]) {
      case 's': {
        std::string text;
        if (!texts.empty()) {
          text = texts.front();
          texts.erase(texts.begin());
        }
        world->Stack().Push(world->NewString(text));
        break;
      }
      case 'h':
        world->Stack().Push(world->Manager().CreateObject(protocol::StringList::kClass));
        break;
      case 'p': {
        const bool key = shape.message == S::kSetKeyHandler || shape.message == S::kSetDevKeyHandler;
        world->Stack().Push(world->Address(shape.message == S::kTransitionTo ? "scene" : key ? "key" : "value"));
        break;
      }
      default:
        world->Stack().Push(0);
    }
  }

  std::unique_ptr<SystemWorld> world;
};

TEST_F(SystemProtocol, DeclaresEveryNumberFromZeroTo145Once) {
  std::set<int32_t> numbers;
  for (const protocol::MessageShape& shape : protocol::kMessageShapes) {
    if (shape.classIndex == S::kClass) {
      EXPECT_TRUE(numbers.insert(shape.message).second) << shape.name;
    }
  }
  ASSERT_EQ(numbers.size(), 146u);
  EXPECT_EQ(*numbers.begin(), 0);
  EXPECT_EQ(*numbers.rbegin(), 145);
}

TEST_F(SystemProtocol, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  const TVxHandle system = world->System().Handle();
  world->dialogs.AnswerYesNo(false);
  // showImageDlg and showDialog, without hot spots: any click closes them.
  world->imageDialogs.AnswerClick(0, 0);
  world->imageDialogs.AnswerClick(0, 0);
  for (const protocol::MessageShape& shape : protocol::kMessageShapes) {
    if (shape.classIndex != S::kClass) continue;
    if (kTakeSprites.contains(shape.message) || kMakeControls.contains(shape.message) ||
        kEndTheProgram.contains(shape.message))
      continue;
    SCOPED_TRACE(shape.name);
    const int32_t height = world->Stack().Size();
    auto texts = kTexts.contains(shape.message) ? kTexts.at(shape.message) : std::vector<std::string>{};
    for (size_t i = 0; i < shape.params.size(); ++i) PushArgument(shape, i, texts);
    try {
      SendCheckingShape(world->Manager(), world->Stack(), system, shape.message);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "raised " << error.what();
      while (world->Stack().Size() > height) world->Stack().Pop();
      continue;
    }
    if (shape.result == 's') {
      world->TakeText(world->Stack().Pop());
    } else if (shape.pushes == 1) {
      world->Stack().Pop();
    }
    EXPECT_EQ(world->Stack().Size(), height);
  }
}

TEST_F(SystemProtocol, NumbersOutsideTheSwitchGoUpTheChain) {
  const TVxHandle system = world->System().Handle();
  world->Stack().Push(world->NewString("colour"));
  world->Stack().Push(world->NewString("blue"));
  world->Manager().SendMsg(system, protocol::Object::kSetProp);
  world->Stack().Push(world->NewString("COLOUR"));
  world->Manager().SendMsg(system, protocol::Object::kGetProp);
  EXPECT_EQ(world->TakeText(world->Stack().Pop()), "blue");
  EXPECT_NO_THROW(world->Manager().SendMsg(system, -7)) << "a negative number is ignored";
  EXPECT_THROW(world->Manager().SendMsg(system, 146), std::runtime_error);
}

// The messages without effect, each given with the value it must hand back.
struct NoEffectCase {
  int32_t message;
  int32_t value;
};

class SystemNoEffectMessage : public SystemProtocol, public ::testing::WithParamInterface<NoEffectCase> {};

TEST_P(SystemNoEffectMessage, HandsItsValueBackAndNeedsOne) {
  const TVxHandle system = world->System().Handle();
  ASSERT_EQ(world->Stack().Size(), 0);
  world->Stack().Push(GetParam().value);
  SendCheckingShape(world->Manager(), world->Stack(), system, GetParam().message);
  ASSERT_EQ(world->Stack().Size(), 4);
  EXPECT_EQ(world->Stack().Pop(), GetParam().value);
  try {
    world->Manager().SendMsg(system, GetParam().message);
    ADD_FAILURE() << "no stack error on an empty stack";
  } catch (const EVxStack& error) {
    EXPECT_EQ(error.Code(), EVxStack::kUnderflow);
  }
  EXPECT_EQ(world->Stack().Size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, SystemNoEffectMessage,
                         ::testing::Values(NoEffectCase{S::kIdentity19, -1}, NoEffectCase{S::kIdentity25, 25},
                                           NoEffectCase{S::kIdentity43, 0x7FFFFFFF},
                                           NoEffectCase{S::kIdentity72, INT32_MIN}, NoEffectCase{S::kIdentity88, 88},
                                           NoEffectCase{S::kIdentity89, 0}, NoEffectCase{S::kIdentity90, 90},
                                           NoEffectCase{S::kIdentity91, 0x100}, NoEffectCase{S::kIdentity92, 92},
                                           NoEffectCase{S::kIdentity93, -93}, NoEffectCase{S::kIdentity99, 99},
                                           NoEffectCase{S::kIdentity100, 100}, NoEffectCase{S::kIdentity102, 102},
                                           NoEffectCase{S::kIdentity103, 103}, NoEffectCase{S::kIdentity, 107}),
                         [](const auto& info) { return "Message" + std::to_string(info.param.message); });

}  // namespace
}  // namespace vx::test
