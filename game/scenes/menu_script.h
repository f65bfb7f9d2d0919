// A scripted way through the whole game, headless: the game starts as a
// player starts it (the menu scene first, the loading page, the main menu),
// then one command a line:
//   press PATH          taps the button; PATH is the object path from the root
//                       ("UIRoot/UICanvas/MainInterface/...") or from a screen's
//                       panel ("MainInterface/Buttons/LevelGameButton")
//   key NAME            a key press: Escape (the back key), Return, Up, Down,
//                       Left, Right
//   type TEXT           the keyboard types TEXT into the text field that a
//                       press selected
//   wait SECONDS        lets the game run (at most an hour)
//   wait for NAME       lets the game run until the screen NAME is on top
//                       (at most an hour); in a race nobody steers
//   drive autopilot     the autopilot takes the wheel until the race's result
//                       screen opens (revive offers are declined, gift screens
//                       and tutorial boxes closed)
//   expect module NAME  the screen on top of the current scene
//   expect text PATH TEXT   the label's text (TEXT is the rest of the line;
//                       "\n" in it stands for a line break)
//   expect refused PATH the button is there but a tap on it is not taken and
//                       the screen on top stays
//   expect shown PATH   the object is there and shown (a badge, a marker)
//   expect hidden PATH  the object is hidden or not there at all
//   show                prints the screen on top and its visible buttons and
//                       labels as a tree
//   clock +HOURS        moves the game's clock on (a fraction is allowed)
//   profile             prints the profile's currencies and progress
//   restart             the game ends (saving the profile) and starts again
//                       at the same clock; the host sends its messages again
//   host NAME=VALUE     the host application sends the message, as
//                       --host-message does ("host SetOpenLuckyNumbersActivity=true");
//                       the screens that read a switch when the menu is built
//                       see it from the next menu load on (a restart, a race)
//   seed N              seeds the game's random source: the same seed draws
//                       the same prizes
//   tutorial done       the player has been through the tutorial before: no
//                       step of the menu or the result screens is due any
//                       more, and a step on screen closes
// Blank lines and lines starting with "#" are skipped. Every tap and key is
// followed by the frames a player would wait: half a second, and a whole
// scene change when one starts.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "game/frontend/ui_scene_module_type.h"

namespace game {

// A line that could not be run, or an expectation that did not hold: the
// message names the line and what was seen.
class MenuScriptError : public engine::EngineError {
 public:
  using engine::EngineError::EngineError;
};

// The profile of a player who has been through the tutorial: no step of the
// menu, the revive offer or the result screen is due, the player is no longer
// new and the tutorial counts as ended. The race's steps, which the level
// alone decides, are not changed.
void FinishTutorial();

class MenuScript {
 public:
  // Output (show, profile) goes to out.
  explicit MenuScript(std::ostream& out);

  // Starts the game in a fresh world and waits until the main menu is up and
  // every menu screen exists. Throws MenuScriptError when the menu does not
  // get there.
  void Start();
  // Runs one line; lineNumber is for the messages.
  void RunLine(std::string_view line, int lineNumber = 0);
  // Runs every line of in; stops at the first failure and throws it.
  void RunAll(std::istream& in);

  // The scene being played and the screen on top of it.
  static bool InMenu();
  static UISceneModuleType TopModule();
  // The tree `show` prints.
  static std::string Describe();
  // The profile as `profile` prints it.
  static std::string DescribeProfile();

 private:
  void Press(std::string_view path);
  void Key(std::string_view name);
  void Settle();
  void Wait(double seconds);
  void DriveAutopilot();
  void SendHostMessage(std::string_view text);
  // Keeps the host's last value of each message, in the order first sent.
  void RememberHostMessage(const std::string& method, const std::string& argument);

  std::ostream& out_;
  // What the host has sent in this session (the command line's messages and
  // the host lines), the last value of each: the host sends them again at
  // every start.
  std::vector<std::pair<std::string, std::string>> hostMessages_;
};

}  // namespace game
