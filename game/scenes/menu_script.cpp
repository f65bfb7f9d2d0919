/*
 * Plays a text script against the running game the way a player would. RunLine splits a line into
 * a command word and its argument, then presses, sends keys, waits or checks by stepping the world
 * frame by frame; most commands that can change a screen end in Settle, which waits until the
 * screens take input again. Whether UIManager or GameUIManager is asked for the screen on top
 * depends on the active scene, so the same lines work in the menu and in a race. Start has to run
 * before any line, as it resets the world and loads the menu. Helpers report failure by throwing
 * MenuScriptError, and RunLine adds the line's number and text.
 */
#include "game/scenes/menu_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/host/host_message_list.h"
#include "engine/host/host_messages.h"
#include "engine/input/input.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_system.h"
#include "game/data/item_type.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/public_scene_object.h"
#include "game/frontend/ui_box_base.h"
#include "game/frontend/ui_scene_module_table.h"
#include "game/guide/ui_guide_controllor.h"
#include "game/menu/ui_manager.h"
#include "game/profile/player_data.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/race_autopilot.h"
#include "game/scenes/ui_scene.h"

namespace game {

namespace {

using M = UISceneModuleType;

// More frames than any scene change or screen creation takes.
constexpr int kSceneFrameLimit = 600;
// What a player waits after a tap before looking again.
constexpr double kSettleSeconds = 0.5;
// The longest `wait`, in seconds.
constexpr double kLongestWait = 3600.0;
// The longest a screen may stay busy after a tap.
constexpr double kBusySecondsLimit = 10.0;
// A race still running after this long is given up.
constexpr double kRaceSecondsLimit = 1800.0;
// DriveAutopilot presses these two as full paths, without ResolvePath, and a press that is not
// taken ends the drive with an error. Moving or renaming the nodes means changing them here too.
constexpr char kReviveGiveUpButton[] = "UIRoot/FirstCanvas/GameReborn/CloseBtn";
constexpr char kGiftCloseButton[] = "UIRoot/FirstCanvas/LevelGift/CloseBtn";
// ResolvePath tries these in order and takes the first match, so a path that exists under two
// canvases means the one listed earlier.
constexpr std::array<const char*, 4> kCanvases = {"UICanvas", "FirstCanvas", "SecondCanvas", "ThirdCanvas"};
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // The carriage return is stripped at the end only: std::getline leaves it there when a script
  // has Windows line endings.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The first word and the rest, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  // Both results are views into the caller's text and are valid only as long as that text is.
  // "text  A/B  two words" gives "text" and "A/B  two words": blanks inside the rest are kept.
  text = Trim(text);
  const size_t space = text.find_first_of(" \t");
  if (space == std::string_view::npos) return {text, {}};
  return {text.substr(0, space), Trim(text.substr(space + 1))};
}

// The whole text has to be a number: "5s" and an empty text give nullopt. std::from_chars takes no
// leading plus, so it is removed first, and it does accept "inf" and "nan", which the finite check
// turns away.
std::optional<double> ParseNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Seconds are turned into frames with this rate all through the code, so a target of zero or less
// is replaced by the default; otherwise every wait would come to no frames at all.
int FrameRate() {
  const int rate = engine::World::Instance().TargetFrameRate();
  return rate > 0 ? rate : engine::World::kDefaultTargetFrameRate;
}

// Whether the screens are busy: no touch reaches any of them, or the back key
// is off (as it is while a screen animates its result).
bool InputShut() {
  if (!PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent()) return true;
  const EventLayerController* layers = EventLayerController::Instance;
  const engine::UICamera* camera = layers ? layers->UICamera.Get() : nullptr;
  // A missing controller or camera counts as open, so a scene without them does not hold up the
  // waits on this function.
  return camera && camera->EventMask() == 0;
}

// Either flag alone counts as a change, so the waits end only once both are clear.
bool SceneChanging() {
  return GlobalConst::FirstIn || LoadingPage::Instance()->IsLoading();
}

void StepUntilSceneEntered() {
  engine::World::Instance().StepUntil([] { return !SceneChanging(); }, kSceneFrameLimit);
  // The state is asked again here instead of using the result of StepUntil, so the error depends
  // on the flags as they stand after the last frame.
  if (SceneChanging()) throw MenuScriptError("the scene change did not end");
  // The menu's dialogs come one per frame after the menu is usable.
  if (MenuScript::InMenu()) {
    // This wait has its own 600 frames. Running out of them is not an error, unlike a scene change
    // that does not end.
    engine::World::Instance().StepUntil(
        [] { return UIManager::Instance && UIManager::Instance->AllCreated(); }, kSceneFrameLimit);
  }
}

// Null when the scene's manager does not exist yet or has no node for the module; Describe then
// prints the heading without a tree.
engine::GameObject* TopPanel() {
  const M top = MenuScript::TopModule();
  if (MenuScript::InMenu()) return UIManager::Instance ? UIManager::Instance->NodeOf(top) : nullptr;
  if (!GameUIManager::Instance) return nullptr;
  UIBoxBase* box = GameUIManager::Instance->BoxOf(top);
  return box ? box->GetGameObject() : nullptr;
}

// The full object path of a path from the root or from a screen's panel.
std::string ResolvePath(std::string_view path) {
  // A path that already works from the root wins over the canvases. Otherwise
  // "GameReborn/CloseBtn" becomes "UIRoot/FirstCanvas/GameReborn/CloseBtn" if that object exists.
  if (engine::GameObject::Find(path)) return std::string(path);
  for (const char* canvas : kCanvases) {
    std::string full = fmt::format("UIRoot/{}/{}", canvas, path);
    if (engine::GameObject::Find(full)) return full;
  }
  // With no match the path goes back unchanged, which leaves it to the caller to fail and to name
  // the path in its own message.
  return std::string(path);
}

bool Shown(const engine::GameObject& node) {
  return node.ActiveInHierarchy();
}

// Both the button and an enabled collider on the same object are needed; Describe marks a button
// lacking either as "[button, off]".
bool ButtonTakesPresses(const engine::UIButton& button) {
  const auto* collider = button.GetGameObject()->GetComponent<engine::UIBoxCollider>();
  return button.ReactsToPress() && collider && collider->Enabled();
}

// Writes a tree of what a player could read or press, two spaces of indent per level. A hidden
// node ends the walk, so nothing below it is listed.
void DescribeNode(const engine::GameObject& node, int depth, std::string& out) {
  if (!Shown(node)) return;
  const auto* button = node.GetComponent<engine::UIButton>();
  const auto* label = node.GetComponent<engine::UILabel>();
  // The children are written to a string of their own first, because whether this node gets a line
  // depends on whether anything below it did.
  std::string children;
  for (const engine::Transform* child : node.GetTransform().Children()) {
    DescribeNode(child->GetGameObject(), depth + 1, children);
  }
  // Plain containers are dropped unless they lead to a button or label; those that do are kept, so
  // the names from the panel down can be joined into a path for press.
  if (!button && !label && children.empty()) return;
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + node.Name();
  if (button) out += ButtonTakesPresses(*button) ? " [button]" : " [button, off]";
  if (label && !label->Text().empty()) out += fmt::format(" \"{}\"", label->Text());
  out += '\n';
  out += children;
}

// Names are matched exactly, case included: "Back" works and "back" throws.
engine::Key KeyNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, engine::Key>, 8> kKeys = {{
      {"Escape", engine::Key::Escape},
      {"Back", engine::Key::Escape},
      {"Return", engine::Key::Return},
      {"Enter", engine::Key::Return},
      {"Up", engine::Key::UpArrow},
      {"Down", engine::Key::DownArrow},
      {"Left", engine::Key::LeftArrow},
      {"Right", engine::Key::RightArrow},
  }};
  for (const auto& [keyName, key] : kKeys) {
    if (keyName == name) return key;
  }
  throw MenuScriptError(
      fmt::format("there is no key \"{}\" (keys: Escape, Back, Return, Enter, Up, Down, Left, Right)", name));
}

}  // namespace

MenuScript::MenuScript(std::ostream& out) : out_(out) {}

// Any scene other than the menu's counts as the race, here and wherever one of the two managers is
// chosen.
bool MenuScript::InMenu() {
  return engine::SceneManager::ActiveSceneName() == kUISceneName;
}

// Before the scene's manager exists, the scene's basic screen is reported, so callers get a module
// even while a scene is starting.
UISceneModuleType MenuScript::TopModule() {
  if (InMenu()) return UIManager::Instance ? UIManager::Instance->curBoxType : M::MainInterface;
  return GameUIManager::Instance ? GameUIManager::Instance->curBoxType : M::GamePlayerUI;
}

std::string MenuScript::Describe() {
  const M top = TopModule();
  std::string out = fmt::format("{} on top ({})\n", UISceneModuleTypeName(top), InMenu() ? "menu" : "race");
  if (engine::GameObject* panel = TopPanel()) DescribeNode(*panel, 1, out);
  // The currency bar beside it.
  engine::GameObject* bar = nullptr;
  if (InMenu() && UIManager::Instance) {
    bar = UIManager::Instance->NodeOf(M::PropertyDisplay);
  } else if (!InMenu() && GameUIManager::Instance) {
    UIBoxBase* box = GameUIManager::Instance->BoxOf(M::PropertyDisplay);
    bar = box ? box->GetGameObject() : nullptr;
  }
  // The bar can itself be the top panel, in which case it has been written already.
  if (bar && bar != TopPanel()) DescribeNode(*bar, 1, out);
  return out;
}

std::string MenuScript::DescribeProfile() {
  PlayerData& profile = PlayerData::Instance();
  std::string out = fmt::format("Coin {}, Jewel {}, Strength {}\n", profile.GetItemNum(ItemType::Coin),
                                profile.GetItemNum(ItemType::Jewel), profile.GetItemNum(ItemType::Strength));
  out += fmt::format("Level reached {}, selected level {}, hero {}\n", profile.GetCurrentChallengeLevel(),
                     profile.GetSelectedLevel(), profile.GetSelectedModel());
  std::string stars;
  const int reached = profile.GetCurrentChallengeLevel();
  // The level reached is not finished yet and is left out: with level 4 reached, the stars of 1, 2
  // and 3 are listed, and with level 1 reached the line says "none yet".
  for (int level = 1; level < reached; ++level) {
    stars += fmt::format("{}{}:{}", stars.empty() ? "" : " ", level, profile.GetLevelStarState(level));
  }
  out += fmt::format("Stars {}\n", stars.empty() ? "none yet" : stars);
  std::string heroes;
  for (int id : profile.GetModelState().value_or(std::vector<int>{}))
    heroes += fmt::format("{}{}", heroes.empty() ? "" : " ", id);
  out += fmt::format("Heroes {}\n", heroes.empty() ? "none" : heroes);
  return out;
}

void MenuScript::Start() {
  engine::World& world = engine::World::Instance();
  // The host's messages posted before the session (the command line's) are for
  // the new world; the host sends everything it has sent again at every start.
  engine::HostMessages& messages = engine::HostMessages::Instance();
  // Pending messages are taken out before the world is reset and posted again after it. Passing
  // them through RememberHostMessage also keeps them for the next restart, with one value per
  // method.
  for (auto& [method, argument] : messages.TakePending()) RememberHostMessage(method, argument);
  world.Reset();
  for (const auto& [method, argument] : hostMessages_) messages.Post(method, argument);
  GlobalConst::Reset();
  // The game's clock stands still but for the script's clock lines.
  engine::Clock::SetFixed(engine::Clock::Now());
  // Both scenes are registered before LoadScene asks for one by name.
  RegisterUIScene();
  RegisterGameScene();
  engine::SceneManager::LoadScene(kUISceneName);
  StepUntilSceneEntered();
  if (!InMenu() || !UIManager::Instance) throw MenuScriptError("the menu did not open");
}

// Changes the profile only. A guide step already on the screen stays there until it is hidden,
// which the "tutorial done" line does after this call.
void FinishTutorial() {
  PlayerData& profile = PlayerData::Instance();
  for (const UIGuideType step : {UIGuideType::LevelInfoGuide, UIGuideType::MainInterfaceUpgradeGuide,
                                 UIGuideType::MainInterfaceStartGameGuide, UIGuideType::CharaterDetailGuide,
                                 UIGuideType::GameRebornGuide, UIGuideType::GameEndingScoreNextGuide,
                                 UIGuideType::GameEndingScoreCloseGuide, UIGuideType::LeftRoleGuide}) {
    profile.SetUIGuideToFalse(step);
  }
  if (profile.GetNewPlayerState()) profile.SetNewPlayerToFalse();
  profile.SetIsUIGuideEndToTrue();
}

// Called after an action so that the next line finds a usable screen. At 60 frames a second it
// runs 30 frames in any case, then up to 600 more while input is shut. Running out of time throws
// nothing; the next line then meets the screen as it is.
void MenuScript::Settle() {
  Wait(kSettleSeconds);
  // A screen that takes no touches is busy (a start animation, the race's
  // countdown): a player waits for it.
  engine::World::Instance().StepUntil([] { return SceneChanging() || !InputShut(); },
                                      static_cast<int>(kBusySecondsLimit * FrameRate()));
  // The wait above also stops at a scene change, which has its own frame limit and its own error
  // in StepUntilSceneEntered.
  if (SceneChanging()) {
    StepUntilSceneEntered();
    // The screens the new scene opens with slide or zoom in first.
    Wait(kSettleSeconds);
    engine::World::Instance().StepUntil([] { return !InputShut(); },
                                        static_cast<int>(kBusySecondsLimit * FrameRate()));
  }
}

void MenuScript::Wait(double seconds) {
  engine::World::Instance().StepFrames(static_cast<int>(std::lround(seconds * FrameRate())));
}

void MenuScript::Press(std::string_view path) {
  const std::string full = ResolvePath(path);
  // On failure the message gives the path as the script wrote it, not the resolved one, along with
  // the current screen, so the right path can be read from it.
  if (!engine::UIPress::ByPath(full)) {
    throw MenuScriptError(
        fmt::format("nothing took the press on \"{}\"; the screen is:\n{}", path, Describe()));
  }
  Settle();
}

void MenuScript::Key(std::string_view name) {
  // Looked up before any input is simulated, so an unknown name leaves the game untouched.
  const engine::Key key = KeyNamed(name);
  engine::Input::SimulateKeyDown(key);
  // Key down and key up get a frame each; in one and the same frame the game might not see the key
  // as held at all.
  engine::World::Instance().StepFrame();
  engine::Input::SimulateKeyUp(key);
  engine::World::Instance().StepFrame();
  Settle();
}

// Runs the race until the ending score is on top, answering each screen that would stop it. It
// looks at the top screen before every frame, so a screen that stays up for several frames is
// answered again on each.
void MenuScript::DriveAutopilot() {
  if (InMenu()) throw MenuScriptError("there is no race to drive: the menu is open");
  PlayerCarControl* player = PlayerCarControl::Instance;
  GameUIManager* screens = GameUIManager::Instance;
  if (!player || !screens) throw MenuScriptError("the race scene has no player's car");
  // A second drive in the same race finds the autopilot already on the car and must not add
  // another.
  if (!player->GetGameObject()->GetComponent<RaceAutopilot>())
    player->GetGameObject()->AddComponent<RaceAutopilot>();
  engine::World& world = engine::World::Instance();
  // Counted from the current frame: at 60 frames a second the 1800 seconds are 108000 frames.
  const auto frameLimit = world.FrameCount() + static_cast<int64_t>(kRaceSecondsLimit * FrameRate());
  while (screens->curBoxType != M::GameEndingScore && world.FrameCount() < frameLimit) {
    switch (screens->curBoxType) {
      case M::UIGuide:
        // The revive step closes like the revive offer below it, which is declined.
        if (UIGuideControllor* guide = UIGuideControllor::Instance) {
          if (guide->guideType == UIGuideType::GameRebornGuide) {
            guide->Hide(UIGuideType::GameRebornGuide);
          } else {
            guide->PressShownStep();
          }
        }
        break;
      case M::GameReborn:
        if (!engine::UIPress::ByPath(kReviveGiveUpButton))
          throw MenuScriptError("the revive offer took no press");
        break;
      case M::LevelGift:
        if (!engine::UIPress::ByPath(kGiftCloseButton))
          throw MenuScriptError("the gift screen took no press");
        break;
      default:
        break;
    }
    world.StepFrame();
  }
  // The loop ends either at the ending score or at the frame limit; this check tells the two
  // apart.
  if (screens->curBoxType != M::GameEndingScore) throw MenuScriptError("the race did not end");
  Settle();
}

// Keeps one entry per method with its latest argument, in the order the methods were first sent.
// SetOpenActivity=true followed by SetOpenActivity=false leaves a single entry, false, which Start
// posts to the new world.
void MenuScript::RememberHostMessage(const std::string& method, const std::string& argument) {
  for (auto& [sent, value] : hostMessages_) {
    if (sent == method) {
      value = argument;
      return;
    }
  }
  hostMessages_.emplace_back(method, argument);
}

void MenuScript::SendHostMessage(std::string_view text) {
  engine::HostMessageText message;
  try {
    message = engine::ParseHostMessage(text);
  } catch (const engine::EngineError& error) {
    // Rethrown as a MenuScriptError, the only type RunLine catches to add the line number.
    throw MenuScriptError(error.what());
  }
  engine::HostMessages& messages = engine::HostMessages::Instance();
  // Checked before the message is remembered, so a misspelt name is not posted again at every
  // restart.
  if (!messages.HasReceiver(message.method)) {
    throw MenuScriptError(
        fmt::format("nothing in the game takes the host message \"{}\" (the switches are "
                    "SetOpenExchangeActivity, SetOpenLuckyNumbersActivity, SetOpenGamePlayingActivity, "
                    "SetOpenClearanceRedPaper, SetOpenActivity, SetOpenSmashEgg)",
                    message.method));
  }
  // Has to come before Post, which is handed the two strings by move.
  RememberHostMessage(message.method, message.argument);
  messages.Post(std::move(message.method), std::move(message.argument));
  // Delivered at the next frame, as the host's are.
  engine::World::Instance().StepFrame();
}

void MenuScript::RunLine(std::string_view line, int lineNumber) {
  line = Trim(line);
  // A '#' starts a comment only as the first character after blanks; further along it belongs to
  // the command.
  if (line.empty() || line.front() == '#') return;
  // Builds the error without throwing it, so each caller writes "throw fail(...)" and the compiler
  // sees that the path ends there.
  const auto fail = [&](const std::string& why) {
    return MenuScriptError(fmt::format("line {}: {}: {}", lineNumber, line, why));
  };
  const auto [command, rest] = SplitWord(line);
  try {
    if (command == "press") {
      if (rest.empty()) throw fail("press needs a path");
      Press(rest);
    } else if (command == "key") {
      Key(rest);
    } else if (command == "wait" && rest.starts_with("for ")) {
      // The game runs, the race too with the player's hands off, until the screen is on top.
      const std::string_view name = Trim(rest.substr(4));
      // This branch stands before the plain wait, which would try to read "for NAME" as a number
      // and refuse it.
      const std::optional<M> module = ParseUISceneModuleType(name);
      if (!module) throw fail(fmt::format("there is no module \"{}\"", name));
      const M wanted = *module;
      // The limit is the longest plain wait, 216000 frames at 60 a second. It ends as soon as the
      // module is on top, which may be before its screen takes touches, hence the Settle below.
      const bool reached = engine::World::Instance().StepUntil([wanted] { return TopModule() == wanted; },
                                                               static_cast<int>(kLongestWait * FrameRate()));
      if (!reached)
        throw fail(fmt::format("{} did not open within an hour; the screen is:\n{}", name, Describe()));
      Settle();
    } else if (command == "wait") {
      const std::optional<double> seconds = ParseNumber(rest);
      // Zero is allowed and steps no frames.
      if (!seconds || *seconds < 0.0 || *seconds > kLongestWait) throw fail("wait needs seconds, 0 to 3600");
      Wait(*seconds);
    } else if (command == "drive") {
      if (rest != "autopilot") throw fail("the only driver is \"autopilot\"");
      DriveAutopilot();
    } else if (command == "expect") {
      const auto [what, args] = SplitWord(rest);
      if (what == "module") {
        const M top = TopModule();
        // An unknown name is reported as such, so a typing error is not mistaken for the wrong
        // screen being open.
        if (!ParseUISceneModuleType(args)) throw fail(fmt::format("there is no module \"{}\"", args));
        if (UISceneModuleTypeName(top) != args)
          throw fail(fmt::format("{} is on top; the screen is:\n{}", UISceneModuleTypeName(top), Describe()));
      } else if (what == "text") {
        // The path ends at the first blank, so an object with a blank in its name cannot be given
        // here. The rest is the expected text, compared whole and with its case.
        const auto [path, text] = SplitWord(args);
        engine::GameObject* node = engine::GameObject::Find(ResolvePath(path));
        const engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
        if (!label) throw fail(fmt::format("there is no label at \"{}\"", path));
        // "\n" in the expected text stands for a line break.
        std::string expected;
        for (size_t i = 0; i < text.size(); ++i) {
          // Only a backslash directly followed by n is replaced, and the extra step of i skips
          // that n; any other backslash is kept. "Level\n3" is eight characters in the script and
          // seven in the expected text.
          const bool lineBreak = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
          expected += lineBreak ? '\n' : text[i];
          if (lineBreak) ++i;
        }
        if (label->Text() != expected) throw fail(fmt::format("the label says \"{}\"", label->Text()));
      } else if (what == "refused") {
        // The button is there but takes no press (a locked level, a spent offer).
        const std::string path = ResolvePath(args);
        engine::GameObject* node = engine::GameObject::Find(path);
        if (!node) throw fail(fmt::format("there is no \"{}\"", args));
        // Refusal has two parts: the press is not taken, and the same module is still on top
        // afterwards.
        const M before = TopModule();
        if (engine::UIPress::ByPath(path)) {
          Settle();
          throw fail(
              fmt::format("the press was taken; {} is on top now", UISceneModuleTypeName(TopModule())));
        }
        // A screen may open some frames after the press, so the comparison waits until things have
        // settled.
        Settle();
        if (TopModule() != before) throw fail(fmt::format("{} opened", UISceneModuleTypeName(TopModule())));
      } else if (what == "shown" || what == "hidden") {
        // Shown: the object is there and active with all its parents; hidden:
        // it is not, or it is not there at all (a row that was never built).
        if (args.empty()) throw fail(fmt::format("expect {} needs a path", what));
        engine::GameObject* node = engine::GameObject::Find(ResolvePath(args));
        const bool shown = node && Shown(*node);
        // For "hidden" the right side is false, so the line fails exactly when the object is
        // shown; for "shown" it fails when the object is inactive or absent.
        if (shown != (what == "shown")) {
          throw fail(fmt::format("it is {}; the screen is:\n{}",
                                 node ? (shown ? "shown" : "hidden") : "not there", Describe()));
        }
      } else {
        throw fail(
            "expect module NAME, expect text PATH TEXT, expect refused PATH, expect shown PATH or "
            "expect hidden PATH");
      }
    } else if (command == "show") {
      out_ << Describe();
    } else if (command == "clock") {
      const std::optional<double> hours = ParseNumber(rest);
      // The plus sign is looked for in the raw text because ParseNumber drops it. The limit is
      // 8784 hours, a leap year.
      if (!hours || rest.empty() || rest.front() != '+' || *hours > 24.0 * 366.0) {
        throw fail("clock needs +HOURS, at most a year");
      }
      // Fractions of an hour count, rounded to whole seconds: +1.5 moves the clock by 5400.
      engine::Clock::Advance(static_cast<int64_t>(std::llround(*hours * 3600.0)));
      // The game sees the time go by as a phone does on its return.
      engine::World::Instance().SetApplicationPaused(true);
      engine::World::Instance().SetApplicationPaused(false);
      Settle();
    } else if (command == "type") {
      // What the keyboard types into the field a press selected.
      if (rest.empty()) throw fail("type needs the text to type");
      // Checked first, since without a selected field there is nothing for the text to go into.
      if (!engine::UISystem::Instance().SelectedInput())
        throw fail("no text field is selected: press one first");
      // Blanks at either end were trimmed with the line, so they cannot be typed. One frame is
      // stepped for the game to take the text in.
      engine::Input::SimulateText(rest);
      engine::World::Instance().StepFrame();
    } else if (command == "host") {
      if (rest.empty()) throw fail("host needs NAME=VALUE, e.g. host SetOpenLuckyNumbersActivity=true");
      SendHostMessage(rest);
    } else if (command == "seed") {
      const std::optional<double> seed = ParseNumber(rest);
      // ParseNumber refuses an empty text, so front() is reached only with at least one character.
      // Up to 9.0e15, just below 2 to the power 53, a double holds every whole number exactly, so
      // the seed used is the one written.
      if (!seed || rest.front() == '+' || *seed < 0.0 || *seed != std::floor(*seed) || *seed > 9.0e15)
        throw fail("seed needs a whole number, 0 or more");
      engine::Random::Seed(static_cast<uint64_t>(*seed));
    } else if (command == "profile") {
      out_ << DescribeProfile();
    } else if (command == "tutorial") {
      if (rest != "done") throw fail("the only tutorial line is \"tutorial done\"");
      FinishTutorial();
      UIGuideControllor* guide = UIGuideControllor::Instance;
      // FinishTutorial has changed only the profile; the step on the screen now is closed here so
      // that the next line reaches the screen below.
      if (guide && TopModule() == M::UIGuide) guide->Hide(guide->guideType);
      Settle();
    } else if (command == "restart") {
      // The player leaves the game, which goes to the background (saving the
      // profile and the exchange store) and closes, and opens it again.
      engine::World::Instance().SetApplicationPaused(true);
      // Saving has to come before Start, which resets the world. Host messages sent so far carry
      // over, because Start posts the remembered ones again.
      PlayerData::Instance().SaveData();
      Start();
      Settle();
    } else {
      throw fail(
          "unknown command (press, key, type, wait, drive, expect, show, clock, profile, restart, host, "
          "seed, "
          "tutorial)");
    }
  } catch (const MenuScriptError& error) {
    const std::string_view what = error.what();
    // Errors made by fail are thrown inside this same try and already carry the prefix; those from
    // Press, Key and the other helpers get it here. A helper's own message must therefore not
    // begin with "line ", or its number would be missing.
    if (what.starts_with("line ")) throw;
    throw fail(std::string(what));
  }
}

// Blank and comment lines are counted too, so the number in an error is the line's place in the
// script, starting at 1. The first failing line ends the run, as its error leaves the loop.
void MenuScript::RunAll(std::istream& in) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) RunLine(line, ++number);
}

}  // namespace game
