// The particle effects that the prop code and the status effects play on a car.
#pragma once

namespace game {

enum class CarParticleType : int {
  SpeedUp = 0,
  Shield = 1,
  Magnet = 2,
  Lighting = 3,
  Vertigo = 4,
  Mushroom = 5,
  ShapeSpeedUp = 6,
  RandomProp = 7,
  Attack = 8,
  AttackQuarn = 9,
  AttackExplode = 10,
};

inline constexpr int kCarParticleTypeCount = 11;

}  // namespace game
