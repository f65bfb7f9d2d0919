// Small setters of a box's scene-set parts that tolerate a part the panel
// lacks, so that a screen with a missing label still works.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace game::box_parts {

inline void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

inline void SetText(engine::UILabel* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

inline void SetSprite(engine::UISprite* sprite, std::string name) {
  if (sprite) sprite->SetSpriteName(std::move(name));
}

}  // namespace game::box_parts
