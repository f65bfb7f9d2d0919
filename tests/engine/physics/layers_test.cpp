/*
 * Checks the layer tables: names mapped to numbers 0 to 31, the masks built from those numbers,
 * and the matrix of which layers collide. Names and matrix are static state that RestoreDefaults
 * puts back together, and a version number tells readers of the matrix when it has changed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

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
  // An unnamed layer and a number out of range both give an empty name instead of an error.
  EXPECT_EQ(Layers::LayerToName(3), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  EXPECT_EQ(LayerMask::GetMask({"Default", "ItemCar"}), (1 << 0) | (1 << 8));
  // Layer 31 lands on the sign bit, so its mask is a negative int; test masks by their bits, not
  // with "> 0".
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
  // An empty name is what LayerToName gives for an unnamed layer, so it cannot name one.
  EXPECT_THROW(Layers::Define(10, ""), EngineError);
  // One unknown name fails the whole mask, rather than leaving a mask with just the ItemCar bit.
  EXPECT_THROW(LayerMask::GetMask({"ItemCar", "Typo"}), EngineError);
  EXPECT_EQ(Layers::NameToLayer("ItemCar"), 8);
}

TEST_F(LayersTest, CollisionMatrixIsSymmetricAndRestoredWithTheNames) {
  for (int a : {0, 8, 31}) {
    for (int b : {0, 9, 31}) EXPECT_TRUE(Layers::Collides(a, b)) << a << " " << b;
  }
  Layers::SetCollides(8, 9, false);
  // A layer can also be cut off from itself; its pairs with other layers stay.
  Layers::SetCollides(4, 4, false);
  EXPECT_FALSE(Layers::Collides(8, 9));
  EXPECT_FALSE(Layers::Collides(9, 8));
  EXPECT_FALSE(Layers::Collides(4, 4));
  EXPECT_TRUE(Layers::Collides(8, 8));
  EXPECT_TRUE(Layers::Collides(8, 10));
  EXPECT_TRUE(Layers::Collides(4, 5));
  // Given in the other order than the cut, yet it restores the same pair.
  Layers::SetCollides(9, 8, true);
  EXPECT_TRUE(Layers::Collides(8, 9));

  Layers::SetCollides(8, 9, false);
  Layers::RestoreDefaults();
  EXPECT_TRUE(Layers::Collides(8, 9));
  EXPECT_TRUE(Layers::Collides(4, 4));
}

// Physics re-filters its pairs when the version moves: every real change
// moves it, a change to what is already there does not.
TEST_F(LayersTest, EveryChangeOfTheMatrixMovesItsVersion) {
  const uint64_t start = Layers::CollisionVersion();
  // Layers collide by default, so this sets what is already there.
  Layers::SetCollides(8, 9, true);
  EXPECT_EQ(Layers::CollisionVersion(), start);
  Layers::SetCollides(8, 9, false);
  const uint64_t cut = Layers::CollisionVersion();
  EXPECT_GT(cut, start);
  // The mirrored pair is already off, so this is no change either.
  Layers::SetCollides(9, 8, false);
  EXPECT_EQ(Layers::CollisionVersion(), cut);
  // Counts as a change because it turns 8 and 9 back on; the version moves forward and does not
  // return to its starting value.
  Layers::RestoreDefaults();
  EXPECT_GT(Layers::CollisionVersion(), cut);
}

TEST_F(LayersTest, CollisionsOutsideTheLayersAreRefusedOrFalse) {
  EXPECT_THROW(Layers::SetCollides(-1, 0, false), EngineError);
  EXPECT_THROW(Layers::SetCollides(0, 32, false), EngineError);
  // Asking about a bad layer just answers false, while setting one throws.
  EXPECT_FALSE(Layers::Collides(0, 32));
  EXPECT_FALSE(Layers::Collides(-1, 0));
  EXPECT_TRUE(Layers::Collides(0, 31));
}

}  // namespace
}  // namespace engine
