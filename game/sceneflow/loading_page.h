// The persistent loading page that carries every change between the menu
// scene and the race scene. A change drops the listeners of the scene being
// left and saves the profile, plays the progress animation while the next
// scene loads, waits until that scene reports both readiness flags, and then
// opens the scene's first screens and its music.
//
// States: idle (hidden) -> progressing (one progress step per frame) ->
// settling (0.2 s) -> waiting for readiness (checked every 0.2 s, without
// limit) -> idle. The first entry of the process runs the same animation
// without loading a scene.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "game/data/mono_singleton_base.h"
#include "game/sceneflow/scene_type.h"

namespace engine {
class GameObject;
class UILabel;
class UIProgressBar;
}  // namespace engine

namespace game {

class LoadingPage : public MonoSingletonBase<LoadingPage> {
 public:
  enum class State : int { Idle, Progressing, Settling, WaitingForReady };

  // The race scene's own start once it is ready: the scene registers what
  // opens its HUD and starts the race.
  static void RegisterGameSceneStart(std::function<void()> start);
  // The menu's entry once its scene reports ready: it opens the currency bar,
  // the main menu and the screen GlobalConst::ShowModuleType names.
  static void RegisterUISceneStart(std::function<void()> start);

  // The first entry of the process, as the entered scene's module manager runs
  // it: the platform settings and the page are made from their resources
  // ("UIScene/PlatformSetting", "UIScene/LoadingPage"), scene is recorded as
  // the current scene and the page's first entry begins. Returns the page.
  static LoadingPage* RunFirstEntry(SceneType scene);

  // What leaving a scene does before anything else: the profile's and the back
  // key's listeners are dropped (screens subscribe again when shown) and the
  // profile is saved. LoadScene calls it; it is the one save of a scene change.
  static void LeaveScene();

  // The page's look, set up by its resource: the part shown while loading,
  // the bar, the percentage and a tip line.
  engine::Ref<engine::GameObject> pagePanel;
  engine::Ref<engine::UIProgressBar> ProgressBar;
  engine::Ref<engine::UILabel> ProgressText;
  engine::Ref<engine::UILabel> TipText;

  // The progress shown, 0 to 100; it does not follow the real load.
  float curProgress = 0.0f;
  // The load of the scene being entered.
  engine::SceneLoadHandle Async;
  State state = State::Idle;
  // How many scene changes were asked for.
  int loadSceneCount = 0;
  // Why the profile could not be saved at the last scene change; empty when
  // that save went well.
  std::string lastSaveError;

  // The first entry of the process: the page makes itself persistent, the
  // back key waits, and the progress animation runs without loading a scene.
  void InitScene();
  // Changes to the scene GlobalConst::SceneName names (and, for the menu, opens
  // GlobalConst::ShowModuleType there).
  void LoadScene();
  // One step of the animation: 5 points a frame up to 50, then 1.
  void SetProgress();
  // The animation is over: the readiness wait starts (again).
  void LoadSceneComplete();
  // The menu is ready: its entry runs (the currency bar, the main menu and the
  // screen asked for) and the menu's music plays.
  void LoadUISceneComplete();
  // The race scene is ready: its start runs.
  void LoadGameSceneComplete();

  // From InitScene or LoadScene until the entered scene's first screens are open.
  bool IsLoading() const { return state != State::Idle; }

 private:
  void ShowPage(bool shown);
  void ReportLoading(const char* what) const;
  engine::Sequence IEProgress(bool loadScene);
  engine::Sequence IEWaitForReady();

  static inline std::function<void()> gameSceneStart;
  static inline std::function<void()> uiSceneStart;
};

}  // namespace game
