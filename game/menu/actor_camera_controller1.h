// The camera that draws the heroes' 3D models over the menu's screens. Its
// depth decides what it draws over: the tutorial lifts it to 4 so that the
// hero shows above the dimmed mask while a step points at the carousel.
#pragma once

namespace game {

class ActorCameraController1 {
 public:
  static void SetCameraDepth(int depth) { cameraDepth = depth; }
  static int CameraDepth() { return cameraDepth; }

 private:
  static inline int cameraDepth = 0;
};

}  // namespace game
