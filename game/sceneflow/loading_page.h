// The persistent loading page that carries every scene change: the first-entry
// set-up, and the scene change, which clears the readiness flags and loads the
// scene GlobalConst names.
#pragma once

#include "game/data/mono_singleton_base.h"

namespace game {

class LoadingPage : public MonoSingletonBase<LoadingPage> {
 public:
  // The first entry of the process: the page makes itself persistent and the
  // back key waits until a scene is ready.
  void InitScene();
  // Changes to the scene GlobalConst::SceneName names.
  void LoadScene();

  // How many scene changes were asked for.
  int loadSceneCount = 0;
};

}  // namespace game
