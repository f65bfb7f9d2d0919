/*
 * Turns the shield by frame time, so a full turn takes 360 / 150 = 2.4 s at any frame rate.
 */
#include "game/props/shield_anim.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

void ShieldAnim::Update() {
  GetTransform().Rotate(engine::Vector3::Right(), kDegreesPerSecond * engine::World::Instance().DeltaTime(),
                        engine::Space::Self);
}

}  // namespace game
