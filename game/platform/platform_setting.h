// PlatformSetting: the host application's switches and the game's calls to
// it. The host configures the game by messages (engine/host/host_messages.h)
// sent to this component by method name, one text argument each; the game asks
// the host through it to quit, to show its more-games and about pages, and for
// the device's information. A message only sets the field it names: nothing it
// carries is run, opened or looked up.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game {

// Who shows the exit dialog: the host (SDK) or the game (Default).
enum class ChannelItemType : int { SDK = 0, Default = 1 };
std::string_view ChannelItemTypeName(ChannelItemType type);

class PlatformSetting : public engine::Component {
 public:
  static constexpr std::string_view kObjectName = "PlatformSetting";
  static constexpr std::string_view kTemplatePath = "UIScene/PlatformSetting";
  // What GetPhoneInfoJsonData answers when the host cannot.
  static constexpr std::string_view kFallbackPhoneInfo =
      R"({"IMEI":"XXXX", "IMSI":"XXX", "MAC":"XXXX", "versionCode":"1","channelid":"6866023"})";

  static inline PlatformSetting* Instance = nullptr;
  // Registers the template kTemplatePath: an object carrying one.
  static void RegisterTemplate();

  bool showMoreGame = false;
  bool showAboutInfo = false;
  std::string telephoneNumber = "-";
  bool isShowComplainBtn = false;
  bool isOpenActivity = false;
  bool isOpenExchangeActivity = false;
  bool isOpenSmashEgg = false;
  bool isOpenLuckyNumbersActivity = false;
  bool isOpenClearanceRedPaper = false;
  bool isOpenGamePlayingActivity = false;
  ChannelItemType channelType = ChannelItemType::Default;

  // Publishes itself, names its object, keeps it across scene loads, restores
  // channelType from the profile and starts hearing the host's messages.
  void Awake() override;
  void OnDestroy() override;

  // ---- messages from the host. A boolean is "true" or "false" in any letter
  // case; any other text is a ParseError and the field keeps its value.
  void SetShowMoreGame(const std::string& result);
  void SetShowAboutInfo(const std::string& result);
  void SetTelephoneNumber(const std::string& result);
  void SetIsShowComplainBtn(const std::string& result);
  // A decimal member value of ChannelItemType, stored in the profile by name.
  void SetChannelType(const std::string& result);
  // Music and sound volumes both to 1 or both to 0.
  void SetGameMusicEnable(const std::string& result);
  void SetOpenActivity(const std::string& Open);
  void SetOpenExchangeActivity(const std::string& Open);
  void SetOpenSmashEgg(const std::string& Open);
  void SetOpenLuckyNumbersActivity(const std::string& Open);
  void SetOpenClearanceRedPaper(const std::string& Open);
  // Switching on sets up the in-race activity's record once.
  void SetOpenGamePlayingActivity(const std::string& Open);

  // ---- calls to the host. A host that cannot take one is logged and changes nothing.
  static void ExitGame();
  static void MoreGame();
  static void AboutInfo();
  // The host's JSON text of device and install information, or kFallbackPhoneInfo.
  static std::string GetPhoneInfoJsonData();

 private:
  void Listen(std::string method, void (PlatformSetting::*handler)(const std::string&));
};

}  // namespace game
