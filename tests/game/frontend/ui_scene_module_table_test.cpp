// The one table of modules: names both ways, and the input layer and mask look
// each module brings to the top.
#include <gtest/gtest.h>

#include "game/frontend/event_layer_controller.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/frontend/ui_scene_module_table.h"

namespace game::testing {
namespace {

using M = UISceneModuleType;

// Walks the enum by value from 0 to UIGuide, which must stay the last member, since one added
// after it would not be visited.
TEST(UISceneModuleTable, EveryMemberHasOneRowWhoseNameParsesBack) {
  int rows = 0;
  for (int value = 0; value <= static_cast<int>(M::UIGuide); ++value) {
    const auto module = static_cast<M>(value);
    const UISceneModuleRow* row = UISceneModuleRowOf(module);
    // These two values are gaps: they have no row, and their name is empty instead of an error.
    if (value == 21 || value == 35) {
      EXPECT_EQ(row, nullptr) << value;
      EXPECT_EQ(UISceneModuleTypeName(module), "") << value;
      continue;
    }
    ASSERT_NE(row, nullptr) << value;
    ++rows;
    // Comparing the row's own module catches a row stored under the wrong value; parsing the name
    // back catches a duplicated or mistyped name.
    EXPECT_EQ(row->module, module);
    EXPECT_EQ(ParseUISceneModuleType(row->name), module) << row->name;
  }
  // 59 rows and two gaps make 61 values, 0 to 60. Adding a module means changing this count.
  EXPECT_EQ(rows, 59);
  EXPECT_EQ(UISceneModuleTypeName(M::GamePassedGfit), "GamePassedGfit");
}

TEST(UISceneModuleTable, EachModuleBringsItsLayerAndMask) {
  // An empty layer is not the same as EventLayer::Nothing: PassReward has no layer at all, while
  // HintInGame names Nothing.
  struct Case {
    M module;
    std::optional<EventLayer> layer;
    std::optional<MaskType> kind;  // nullopt: the mask stays as it is
    bool shaded;
    int sortingOrder;
    std::optional<int> renderLayer;
  };
  // Sorting order and render layer rise together with the dialog layer: 20 and 11, 40 and 12, 60
  // and 13, 80 and 14. Guide shares the last pair with FourthDialog. The mask kind varies
  // independently of the layer.
  const Case cases[] = {
      {M::MainInterface, EventLayer::UI, MaskType::ImageBG, false, 0, std::nullopt},
      {M::PropertyDisplay, std::nullopt, MaskType::ImageBG, false, 0, std::nullopt},
      {M::DoubleCoin, EventLayer::FirstDialog, MaskType::BlackBG, true, 20, 11},
      {M::Activity, EventLayer::FirstDialog, MaskType::ImageBG, true, 20, 11},
      {M::ExchangeActivity, EventLayer::SecondDialog, MaskType::ImageBG, true, 40, 12},
      {M::SignInReward, EventLayer::SecondDialog, MaskType::Both, true, 40, 12},
      {M::PhoneNumberInput, EventLayer::ThirdDialog, MaskType::ImageBG, true, 60, 13},
      {M::AwardItemBox, EventLayer::ThirdDialog, MaskType::Both, true, 60, 13},
      {M::PlayerLevel, EventLayer::FourthDialog, MaskType::ImageBG, true, 80, 14},
      {M::UIGuide, EventLayer::Guide, MaskType::Both, true, 80, 14},
      {M::HintInGame, EventLayer::Nothing, std::nullopt, false, 0, std::nullopt},
      {M::PassReward, std::nullopt, std::nullopt, false, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UISceneModuleTypeName(c.module));
    EXPECT_EQ(EventLayerController::LayerOf(c.module), c.layer);
    const std::optional<MaskLook> look = TranslucentUIMaskManager::LookOf(c.module);
    ASSERT_EQ(look.has_value(), c.kind.has_value());
    // Without a look there is nothing more to compare; the remaining values in such a case are
    // fillers.
    if (!look) continue;
    EXPECT_EQ(look->kind, *c.kind);
    EXPECT_EQ(look->shaded, c.shaded);
    EXPECT_EQ(look->sortingOrder, c.sortingOrder);
    EXPECT_EQ(look->layer, c.renderLayer);
  }
}

}  // namespace
}  // namespace game::testing
