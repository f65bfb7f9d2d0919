// TurtleShellBehaviour: a green or red shell that races straight down the
// road at a fixed lateral offset and knocks over the first car it touches
// other than its user.
#pragma once

#include "engine/core/ref.h"
#include "game/props/road_prop_behaviour.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

enum class ShellType { Green = 0, Red = 1 };

class TurtleShellBehaviour : public RoadPropBehaviour {
 public:
  // Set on each of the two shell templates.
  ShellType shellType = ShellType::Green;
  // The spinning shell model.
  engine::Ref<engine::GameObject> shellTrans;

  TurtleShellBehaviour() { maxLen = 400.0f; }

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Places the shell on the road at (pathLen, offset), facing down the road,
  // and sets it flying from its user's speed up to speedCap.
  void Launch(float pathLen, float offset, float speedCap);

  // The prop kind of this shell.
  PropType Kind() const;

 private:
  void Strike(engine::Transform& at);
};

}  // namespace game
