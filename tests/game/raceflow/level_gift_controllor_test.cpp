// The level gift screen over a paused race: a free gift is granted on take, a
// gift for sale only when the host sells it; closing declines; the race
// resumes however the screen closes, and only a granted gift runs its action.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/level_gift_controllor.h"
#include "tests/game/raceflow/race_flow_fixture.h"

namespace game::testing {
namespace {

// A host whose every call fails.
class FailingHost : public engine::HostBridge {
 public:
  // The exception must not escape the screen: a sale on this host has to end as "not-available",
  // with the race running again.
  std::string Call(std::string_view method, const std::vector<std::string>& /*args*/) override {
    throw engine::HostCallError(std::string(method) + " failed");
  }
};

// Desktop gives the pay method no prepared answer, Selling answers it with kPaySuccess, and
// Failing throws on each call.
enum class HostKind { Desktop, Selling, Failing };

// One row of the suite; name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct GiftCase {
  const char* name;
  LevelGiftType gift;
  HostKind host;
  bool take;  // the take button, else the close button
  const char* result;
};

class LevelGiftScreen : public RaceFlowTest {
 protected:
  void SetUp() override {
    RaceFlowTest::SetUp();
    engine::GameObject* manager = engine::GameObject::Create("Manager");
    gameData = manager->AddComponent<GameData>();
    controller = manager->AddComponent<GameController>();
    Frames(1);
    screen = engine::GameObject::Create("LevelGift")->AddComponent<LevelGiftControllor>();
    screen->Init();
    // Hidden at first, so that finding the screen active later proves that Show opened it.
    screen->GetGameObject()->SetActive(false);
  }
  // Removes the host the test installed, so that no later test meets a selling or failing one.
  void TearDown() override { engine::SetHost(nullptr); }

  GameController* controller = nullptr;
  LevelGiftControllor* screen = nullptr;
};

class LevelGiftAnswer : public LevelGiftScreen, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(LevelGiftAnswer, ResumesTheRaceAndRunsTheActionOnlyForAGrantedGift) {
  const GiftCase& c = GetParam();
  auto desktop = std::make_unique<engine::DesktopHost>();
  // SetHost takes over the unique_ptr, so this plain pointer is kept to read the recorded calls.
  // It stays usable while that host is installed.
  engine::DesktopHost* seller = desktop.get();
  switch (c.host) {
    case HostKind::Desktop:
      engine::SetHost(std::move(desktop));
      break;
    case HostKind::Selling:
      desktop->SetAnswer(std::string(LevelGiftControllor::kPayMethod),
                         std::string(LevelGiftControllor::kPaySuccess));
      engine::SetHost(std::move(desktop));
      break;
    case HostKind::Failing:
      // The desktop host is never installed in this case and records nothing, so the null pointer
      // skips the call count below.
      seller = nullptr;
      engine::SetHost(std::make_unique<FailingHost>());
      break;
  }

  // The race has to be paused first, or the later check that it runs again would prove nothing.
  controller->PauseGame();
  int rewards = 0;
  screen->Show(
      c.gift, [&] { ++rewards; }, false);
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(gameData->IsPause());
  if (c.take) {
    screen->BuyBtnOnClick();
  } else {
    screen->CloseBtnOnClick();
  }
  EXPECT_EQ(screen->lastResult, c.result);
  // A counter instead of a flag also catches an action that runs twice.
  EXPECT_EQ(rewards, screen->lastResult == "granted" ? 1 : 0);
  EXPECT_FALSE(gameData->IsPause());
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());

  // Only a gift for sale that the player chose to take is put to the host.
  const bool asked = c.take && c.gift != LevelGiftType::FreeYizeGift;
  if (seller) {
    size_t payCalls = 0;
    for (const auto& call : seller->Calls()) {
      // Calls to other host methods don't count; only payment requests are compared.
      if (call.method != LevelGiftControllor::kPayMethod) continue;
      ++payCalls;
      EXPECT_EQ(call.args, std::vector<std::string>{std::string(LevelGiftControllor::GiftName(c.gift))});
    }
    // SaleClosed shows the point: the host would agree to sell, but the player closed the screen,
    // so the count must be 0.
    EXPECT_EQ(payCalls, asked ? 1u : 0u);
  }
}

// The sales differ mainly in the host: the same YizeGift is granted by Selling but ends as
// "not-available" on Desktop and Failing.
INSTANTIATE_TEST_SUITE_P(
    Gifts, LevelGiftAnswer,
    ::testing::Values(
        GiftCase{"FreeGiftTaken", LevelGiftType::FreeYizeGift, HostKind::Desktop, true, "granted"},
        GiftCase{"FreeGiftClosed", LevelGiftType::FreeYizeGift, HostKind::Desktop, false, "declined"},
        GiftCase{"SaleOnTheDesktop", LevelGiftType::YizeGift, HostKind::Desktop, true, "not-available"},
        GiftCase{"SaleTheHostMakes", LevelGiftType::YizeGift, HostKind::Selling, true, "granted"},
        GiftCase{"RaceGiftTheHostMakes", LevelGiftType::InnerGameGift, HostKind::Selling, true, "granted"},
        GiftCase{"SaleWithAFailingHost", LevelGiftType::YizeGift, HostKind::Failing, true, "not-available"},
        GiftCase{"SaleClosed", LevelGiftType::YizeGift, HostKind::Selling, false, "declined"}),
    [](const auto& info) { return std::string(info.param.name); });

// The gift is free and would be granted if taken, so the missing reward shows that Back acts like
// the close button, down to resuming the race.
TEST_F(LevelGiftScreen, TheBackKeyDeclines) {
  controller->PauseGame();
  bool rewarded = false;
  screen->Show(
      LevelGiftType::FreeYizeGift, [&] { rewarded = true; }, true);
  screen->Back();
  EXPECT_EQ(screen->lastResult, "declined");
  EXPECT_FALSE(rewarded);
  EXPECT_FALSE(gameData->IsPause());
}

}  // namespace
}  // namespace game::testing
