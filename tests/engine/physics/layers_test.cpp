#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/layers.h"
#include "tests/support/engine_sandbox.h"

namespace engine {
namespace {

class LayersTest : public ::testing::Test {
 protected:
  test_support::EngineSandbox sandbox;
};

TEST_F(LayersTest, BuiltInNamesAndDefinedOnesMapBothWays) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::NameToLayer("ItemCar"), -1);
  Layers::Define(8, "ItemCar");
  Layers::Define(8, "ItemCar");  // again with its own name: fine
  EXPECT_EQ(Layers::NameToLayer("ItemCar"), 8);
  EXPECT_EQ(Layers::LayerToName(8), "ItemCar");
  EXPECT_EQ(Layers::LayerToName(3), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  EXPECT_EQ(LayerMask::GetMask({"Default", "ItemCar"}), (1 << 0) | (1 << 8));
  EXPECT_EQ(LayerMask::Of(31), static_cast<int>(1u << 31));
  EXPECT_TRUE(LayerMask::Contains(LayerMask::All(), 31));
  Layers::RestoreDefaults();
  EXPECT_EQ(Layers::NameToLayer("ItemCar"), -1);
}

TEST_F(LayersTest, AmbiguousOrBadNamesAreRefused) {
  Layers::Define(8, "ItemCar");
  EXPECT_THROW(Layers::Define(9, "ItemCar"), EngineError);  // one name, one layer
  EXPECT_THROW(Layers::Define(0, "Ground"), EngineError);   // built-in
  EXPECT_THROW(Layers::Define(32, "Far"), EngineError);
  EXPECT_THROW(Layers::Define(10, ""), EngineError);
  EXPECT_THROW(LayerMask::GetMask({"ItemCar", "Typo"}), EngineError);
  EXPECT_EQ(Layers::NameToLayer("ItemCar"), 8);
}

}  // namespace
}  // namespace engine
