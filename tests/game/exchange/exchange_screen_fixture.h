// A fresh profile and exchange store with the live-operation dialogs' panels
// registered: a test opens a dialog from its template as the menu scene
// does, and presses its buttons.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/audio/audio_manger.h"
#include "game/exchange/exchange_screen_templates.h"
#include "game/exchange/phone_number_input_controllor.h"
#include "game/frontend/ui_box_base.h"
#include "game/profile/player_data.h"
#include "tests/support/profile_sandbox.h"

namespace exchange_test {

// The sandbox is a member, so it exists before the constructor body runs and is destroyed after
// the destructor body. Registration and resets therefore happen with the sandbox in place.
class ExchangeScreenTest : public ::testing::Test {
 protected:
  ExchangeScreenTest() {
    game::RegisterExchangeScreenTemplates();
    game::AudioManger::Instance()->ResetForTesting();
    // The callback list is static and outlives a test. Its lambdas capture a test's locals by
    // reference, so a leftover one would touch dead variables if a later commit ran it. It is
    // emptied on both sides of a test.
    game::PhoneNumberInputControllor::CommitPhoneNumCallBack.clear();
  }
  ~ExchangeScreenTest() override { game::PhoneNumberInputControllor::CommitPhoneNumCallBack.clear(); }

  // The module's panel as the menu scene creates it (built, then Init), shown.
  template <typename Box>
  Box& Open(const std::string& module) {
    // Box must be the component type that the template carries: "PhoneNumberInput" is built from
    // "UIModulesPool/PhoneNumberInput" and opened as PhoneNumberInputControllor.
    engine::GameObject* root = engine::Templates::Instantiate("UIModulesPool/" + module, nullptr);
    Box* box = root->GetComponent<Box>();
    EXPECT_NE(box, nullptr) << module;
    box->Init();
    box->Show();
    return *box;
  }
  static engine::GameObject& Part(game::UIBoxBase& box, const std::string& path) {
    engine::GameObject* part = box.GetGameObject()->FindChild(path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  static std::string TextOf(game::UIBoxBase& box, const std::string& path) {
    // A part without a label yields a marker text, so it cannot pass for a label whose text is
    // empty.
    const auto* label = Part(box, path).GetComponent<engine::UILabel>();
    return label ? label->Text() : "<no label>";
  }
  static bool Shown(game::UIBoxBase& box, const std::string& path) { return Part(box, path).ActiveSelf(); }
  static void Press(game::UIBoxBase& box, const std::string& path) {
    auto* button = Part(box, path).GetComponent<engine::UIButton>();
    // ASSERT_NE returns from this helper alone; the calling test records the failure and carries
    // on.
    ASSERT_NE(button, nullptr) << path;
    button->Click();
  }
  static void Seconds(double seconds) {
    // The small tolerance absorbs rounding in the summed steps: 0.7 seconds gives fourteen frames
    // of 0.05 and 0.15 gives three, with no extra frame.
    for (double passed = 0.0; passed < seconds - 1e-9; passed += 0.05)
      engine::World::Instance().StepFrame(0.05);
  }
  static game::PlayerData& Profile() { return game::PlayerData::Instance(); }
  static const std::vector<game::SoundName>& Sounds() { return game::AudioManger::Instance()->playedSounds; }

  test_support::ProfileSandbox sandbox;
};

}  // namespace exchange_test
