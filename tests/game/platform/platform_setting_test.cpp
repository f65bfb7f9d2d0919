// The platform settings object as the host drives it: every message through
// the host message queue to the switch it names, malformed ones logged and
// ignored, the channel type kept in the profile, the music switch and the
// in-race activity's record; and the calls to the host with their fallbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/host/host_messages.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"
#include "tests/game/platform/platform_sandbox.h"

namespace game::testing {
namespace {

// The fixture owns the sandbox, so every test starts with a fresh profile, a desktop host and an
// empty message queue.
class PlatformSettingTest : public ::testing::Test {
 protected:
  // The template must be registered before it can be instantiated by its path. The reference
  // returned is good only until the object is destroyed.
  PlatformSetting& Made() {
    PlatformSetting::RegisterTemplate();
    engine::GameObject* object = engine::Templates::Instantiate(PlatformSetting::kTemplatePath);
    return *object->GetComponent<PlatformSetting>();
  }
  // Posts one host message and delivers it as the next frame does.
  static void Send(const std::string& method, const std::string& argument) {
    // Posting only queues the message; the frame step is what delivers it, so a test may look at
    // the result as soon as Send returns.
    engine::HostMessages::Instance().Post(method, argument);
    engine::World::Instance().StepFrame(0.1);
  }
  PlatformSandbox sandbox;
};

TEST_F(PlatformSettingTest, WithoutMessagesEverySwitchIsOff) {
  PlatformSetting& settings = Made();
  EXPECT_EQ(PlatformSetting::Instance, &settings);
  EXPECT_EQ(settings.GetGameObject()->Name(), "PlatformSetting");
  EXPECT_FALSE(settings.showMoreGame);
  EXPECT_FALSE(settings.showAboutInfo);
  EXPECT_EQ(settings.telephoneNumber, "-");
  EXPECT_FALSE(settings.isShowComplainBtn);
  EXPECT_FALSE(settings.isOpenActivity || settings.isOpenExchangeActivity || settings.isOpenSmashEgg ||
               settings.isOpenLuckyNumbersActivity || settings.isOpenClearanceRedPaper ||
               settings.isOpenGamePlayingActivity);
  EXPECT_EQ(settings.channelType, ChannelItemType::Default);
  // A frame is stepped between destroying the object and the check, so the test does not ask for
  // Instance to be cleared at once, only by the end of that frame.
  engine::GameObject::Destroy(settings.GetGameObject());
  engine::World::Instance().StepFrame(0.1);
  EXPECT_EQ(PlatformSetting::Instance, nullptr);
}

// The messages share one rule for booleans but not one log format. Some prefixes have no
// separator, so SetOpenActivity with "TRUE" logs "SetOpenActivitytrue"; the table keeps each
// prefix as the code writes it.
TEST_F(PlatformSettingTest, EachBooleanMessageTogglesItsSwitchAndAMalformedOneIsLoggedAndIgnored) {
  struct Case {
    const char* method;
    // A pointer to member lets one loop check a different switch for each case through
    // settings.*c.field.
    bool PlatformSetting::*field;
    const char* logPrefix;
  };
  const Case cases[] = {
      {"SetShowMoreGame", &PlatformSetting::showMoreGame, "ShowMoreGame: "},
      {"SetShowAboutInfo", &PlatformSetting::showAboutInfo, "ShowAboutInfo: "},
      {"SetIsShowComplainBtn", &PlatformSetting::isShowComplainBtn, "IsShowComplainBtn: "},
      {"SetOpenActivity", &PlatformSetting::isOpenActivity, "SetOpenActivity"},
      {"SetOpenExchangeActivity", &PlatformSetting::isOpenExchangeActivity, "SetOpenExchangeActivity "},
      {"SetOpenSmashEgg", &PlatformSetting::isOpenSmashEgg, "SetOpenSmashEgg"},
      {"SetOpenLuckyNumbersActivity", &PlatformSetting::isOpenLuckyNumbersActivity,
       "isOpenLuckyNumbersActivity "},
      {"SetOpenClearanceRedPaper", &PlatformSetting::isOpenClearanceRedPaper, "isOpenClearanceRedPaper "},
      {"SetOpenGamePlayingActivity", &PlatformSetting::isOpenGamePlayingActivity,
       "isOpenGamePlayingActivity "},
  };
  PlatformSetting& settings = Made();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    engine::LogCapture log;
    // Mixed case is accepted here and in "fAlSe" below, and the log shows the parsed value in
    // lower case.
    Send(c.method, "TRUE");
    EXPECT_TRUE(settings.*c.field);
    EXPECT_TRUE(log.Contains(std::string(c.logPrefix) + "true"));
    // The bad values are sent while the switch is on, so one that was wrongly read as false would
    // be noticed. The last shows that spaces are not trimmed.
    for (const char* bad : {"yes", "1", "", " true"}) {
      Send(c.method, bad);
      EXPECT_TRUE(settings.*c.field) << bad;
    }
    // The error line names the message, its argument and the receiver before the reason, so a bad
    // call can be found from the log alone.
    EXPECT_TRUE(log.Contains(std::string("host message ") + c.method +
                             "(\"yes\") to PlatformSetting: \"yes\" is "
                             "not a boolean: expected true or false"));
    Send(c.method, "fAlSe");
    EXPECT_FALSE(settings.*c.field);
    EXPECT_TRUE(log.Contains(std::string(c.logPrefix) + "false"));
  }
}

TEST_F(PlatformSettingTest, TheTelephoneNumberIsKeptAsSentAndLoggedEscaped) {
  PlatformSetting& settings = Made();
  engine::LogCapture log;
  // The number is stored byte for byte, but the log writes the newline and the escape character as
  // visible text. Otherwise the value could split the log line or send a control sequence to a
  // terminal.
  Send("SetTelephoneNumber", "400-800\n\x1b[2J");
  EXPECT_EQ(settings.telephoneNumber, "400-800\n\x1b[2J");
  EXPECT_TRUE(log.Contains("TelephoneNumber: 400-800\\n\\x1b[2J"));
}

// The message carries a number, 0 for SDK or 1 for Default, while the profile stores the member's
// name. The two forms are not interchangeable: "SDK" as a message is refused.
TEST_F(PlatformSettingTest, TheChannelTypeIsAMemberNumberStoredInTheProfileByName) {
  PlatformSetting& settings = Made();
  engine::LogCapture log;
  Send("SetChannelType", "0");
  EXPECT_EQ(settings.channelType, ChannelItemType::SDK);
  EXPECT_EQ(PlayerData::Instance().GetChannelType(), "SDK");
  EXPECT_TRUE(log.Contains("ChannelType: SDK"));
  // The whole argument must be one of the two digits, so "1 " and "0x1" are refused too. A refused
  // message leaves both the field and the profile as they were.
  for (const char* bad : {"2", "-1", "SDK", "0x1", "1 ", ""}) {
    Send("SetChannelType", bad);
    EXPECT_EQ(settings.channelType, ChannelItemType::SDK) << bad;
  }
  EXPECT_TRUE(log.Contains("\"2\" is not a channel type: expected 0 (SDK) or 1 (Default)"));
  EXPECT_EQ(PlayerData::Instance().GetChannelType(), "SDK");

  // A new start restores it from the profile.
  engine::GameObject::Destroy(settings.GetGameObject());
  // Lets the destruction finish, so the object made next has to take its channel type from the
  // profile and not from the old one.
  engine::World::Instance().StepFrame(0.1);
  EXPECT_EQ(Made().channelType, ChannelItemType::SDK);
  // The profile takes any text as a channel type, so the check happens on restoring: an unknown
  // name is logged and the object keeps Default.
  PlayerData::Instance().SetChannelType("Bogus");
  engine::LogCapture restored;
  EXPECT_EQ(Made().channelType, ChannelItemType::Default);
  EXPECT_TRUE(
      restored.Contains("ChannelType \"Bogus\" in the profile is not a channel type; keeping Default"));
}

// The switch has no field of its own to check; its effect is that music and sound volume both
// become 0 or 1.
TEST_F(PlatformSettingTest, TheMusicSwitchSetsBothVolumesInTheProfile) {
  Made();
  PlayerData& profile = PlayerData::Instance();
  engine::LogCapture log;
  Send("SetGameMusicEnable", "False");
  EXPECT_EQ(profile.GetMusicVolume(), 0.0f);
  EXPECT_EQ(profile.GetSoundVolume(), 0.0f);
  EXPECT_TRUE(log.Contains("GameMusicEnable: false"));
  Send("SetGameMusicEnable", "true");
  EXPECT_EQ(profile.GetMusicVolume(), 1.0f);
  EXPECT_EQ(profile.GetSoundVolume(), 1.0f);
  // "off" is not a boolean, so the message is dropped and the volume stays at 1.
  Send("SetGameMusicEnable", "off");
  EXPECT_EQ(profile.GetMusicVolume(), 1.0f);
}

TEST_F(PlatformSettingTest, SwitchingTheInRaceActivityOnSetsItsRecordUpOnce) {
  Made();
  PlayerData& profile = PlayerData::Instance();
  // A stage left over from before shows that the set-up really resets the record: it goes from 4
  // to 1.
  profile.SetGamePlayingActivityStage(4);
  Send("SetOpenGamePlayingActivity", "true");
  EXPECT_TRUE(profile.GetGamePlayingActivityInit());
  EXPECT_EQ(profile.GetGamePlayingActivityStage(), 1);
  EXPECT_EQ(profile.GetGamePlayingActivityScore(), 0);
  EXPECT_FALSE(profile.GetGamePlayingActivityAchievie());
  EXPECT_FALSE(profile.GetGamePlayingActivityAllAchievie());
  profile.SetGamePlayingActivityScore(70);
  profile.SetGamePlayingActivityAchievie(true);
  // Sending true again must not wipe progress. The record is already marked as set up, so the
  // score of 70 and the achieved mark stay.
  Send("SetOpenGamePlayingActivity", "true");
  EXPECT_EQ(profile.GetGamePlayingActivityScore(), 70);
  EXPECT_TRUE(profile.GetGamePlayingActivityAchievie());
  // Switching off clears only the set-up mark among the values checked here; the score is still
  // 70.
  Send("SetOpenGamePlayingActivity", "false");
  EXPECT_FALSE(profile.GetGamePlayingActivityInit());
  EXPECT_EQ(profile.GetGamePlayingActivityScore(), 70);
}

TEST_F(PlatformSettingTest, TheHostCallsReachTheDesktopHostByName) {
  // The reference is taken before the calls and stays good because nothing replaces the host in
  // this test.
  const auto& host = dynamic_cast<engine::DesktopHost&>(engine::Host());
  PlatformSetting::ExitGame();
  PlatformSetting::MoreGame();
  PlatformSetting::AboutInfo();
  EXPECT_EQ(PlatformSetting::GetPhoneInfoJsonData(), engine::DesktopHost::kPhoneInfo);
  std::vector<std::string> methods;
  for (const auto& call : host.Calls()) {
    methods.push_back(call.method);
    EXPECT_TRUE(call.args.empty());
  }
  // The host sees other names than the game: ExitGame arrives as "OnExitGame", for example. The
  // order of the list is the order of the calls above.
  EXPECT_THAT(methods,
              ::testing::ElementsAre("OnExitGame", "OnMoreGame", "OnAboutInfo", "GetPhoneInfoJsonData"));
}

TEST_F(PlatformSettingTest, AHostThatCannotAnswerIsLoggedAndThePhoneInfoFallsBack) {
  class NoHost : public engine::HostBridge {
   public:
    // The method name is put into the error text, so the log checks below can tell which call a
    // line came from.
    std::string Call(std::string_view method, const std::vector<std::string>&) override {
      throw engine::HostCallError(std::string("no activity for ") + std::string(method));
    }
  };
  engine::SetHost(std::make_unique<NoHost>());
  engine::LogCapture log;
  // ExitGame has nothing to return, so a refused call leaves just a log line. An exception that
  // got out would fail the test here.
  PlatformSetting::ExitGame();
  // The phone info call must return something, so it answers with the fixed fallback text. That
  // text is compared character by character, uneven spacing included.
  EXPECT_EQ(PlatformSetting::GetPhoneInfoJsonData(), PlatformSetting::kFallbackPhoneInfo);
  EXPECT_EQ(PlatformSetting::kFallbackPhoneInfo,
            R"({"IMEI":"XXXX", "IMSI":"XXX", "MAC":"XXXX", "versionCode":"1","channelid":"6866023"})");
  EXPECT_TRUE(log.Contains("OnExitGame not called: no activity for OnExitGame"));
  EXPECT_TRUE(log.Contains("GetPhoneInfoJsonData not answered: no activity for GetPhoneInfoJsonData"));
}

}  // namespace
}  // namespace game::testing
