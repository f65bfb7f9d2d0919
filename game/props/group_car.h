// The level designers' traffic builder, placed on a group node: setting
// isExecute fills the group with a random block of traffic cars, at most three
// to a row across the five lanes. Nothing in a race uses it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class GroupCar : public engine::Component {
 public:
  // A lane gets a car when a uniform draw lies above this.
  static constexpr float kCarChance = 0.7f;
  static constexpr int kMostCarsInARow = 3;
  static constexpr int kLaneReach = 2;

  int carCount = 2;
  float preDistance = 10.0f;
  bool isExecute = false;
  int colCount = 3;
  float lenZ = 10.0f;
  float lenX = 7.0f;
  std::vector<std::string> carPrefabName = {"NormalCar1",    "NormalCar2",    "NormalCar3",
                                            "NormalCar4",    "NormalCar5",    "NormalNPCCar1",
                                            "NormalNPCCar2", "NormalNPCCar3", "NormalNPCCar4"};
  std::vector<engine::Ref<engine::GameObject>> itemList;

  void Update() override;

 private:
  void Build();
};

}  // namespace game
