// The race scene's player of one-shot effects ("explosion" and the like),
// placed in the world and attached to a parent. It keeps each request, so that
// callers can be checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class SceneParticleController : public engine::Component {
 public:
  struct Request {
    std::string name;
    engine::Vector3 position;
    engine::Ref<engine::GameObject> parent;
    float delay = 0.0f;
  };

  // The race scene's effect player while it exists.
  static SceneParticleController* Instance;

  void Awake() override;
  void OnDestroy() override;

  // Records a request for the named effect at a world position, attached to
  // parent (to this player when parent is null), with its delay.
  void PlayParticle(std::string_view name, engine::Vector3 position, engine::Transform* parent, float delay);

  // Every request, oldest first.
  std::vector<Request> requests;
};

}  // namespace game
