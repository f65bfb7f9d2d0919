// UIEffect: the picture of a particle system on the canvas. While the
// ParticleSystem on the same object has particles alive, the window draws up
// to kMaxSparks of them as sparks (the widget's sprite) that fly out from the
// box's middle over the box and fade as they age, in the widget's turn of the
// draw order; headless, the system's own state (playing, particles alive) is
// all there is.
#pragma once

#include <string>

#include "engine/ui/ui_widget.h"

namespace engine {

class UIEffect : public UIWidget {
 public:
  static constexpr int kMaxSparks = 24;

  const std::string& SparkSprite() const { return sparkSprite_; }
  void SetSparkSprite(std::string name) { sparkSprite_ = std::move(name); }
  // The size of a new spark in canvas units; it shrinks to half as it ages.
  float SparkSize() const { return sparkSize_; }
  void SetSparkSize(float size) { sparkSize_ = size > 0.0f ? size : 1.0f; }

 private:
  std::string sparkSprite_ = "spark";
  float sparkSize_ = 22.0f;
};

}  // namespace engine
