/*
 * Turns text messages from the host into switches, profile entries and volumes, and passes the
 * game's requests back to the host. Awake publishes the component, restores the channel type and
 * registers a handler per message name through Listen; OnDestroy undoes the registration. The
 * boolean messages are parsed by ParseBoolean, mostly through SetSwitch, which throws on bad text
 * before anything changes. Calls towards the host catch HostCallError, so a host that refuses one
 * does not interrupt the game.
 */
#include "game/platform/platform_setting.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/text_bytes.h"
#include "engine/host/host_bridge.h"
#include "engine/host/host_messages.h"
#include "game/audio/audio_manger.h"
#include "game/profile/player_data.h"

namespace game {
namespace {

// Folds only the ASCII letters of text, so word must be given in lower case: "TRUE" matches
// "true", but a word of "True" could never match. Surrounding spaces are not trimmed, and " true"
// fails on its length.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

bool ParseBoolean(std::string_view text) {
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  throw engine::ParseError(
      fmt::format("{} is not a boolean: expected true or false", engine::QuoteForDisplay(text)));
}

std::string_view BooleanText(bool value) {
  return value ? "true" : "false";
}

// Sets `field` from a boolean message and logs `prefix` and the value.
void SetSwitch(bool& field, const std::string& text, std::string_view prefix) {
  // The parse throws before the assignment takes place, which is what leaves the field and the log
  // untouched on bad text.
  field = ParseBoolean(text);
  engine::Log("{}{}", prefix, BooleanText(field));
}

// Only HostCallError is caught here; other exceptions pass to the caller. The host's answer is
// dropped.
void CallHost(std::string_view method) {
  try {
    engine::Host().Call(method, {});
  } catch (const engine::HostCallError& error) {
    engine::Log("{} not called: {}", method, error.what());
  }
}

}  // namespace

std::string_view ChannelItemTypeName(ChannelItemType type) {
  return type == ChannelItemType::SDK ? "SDK" : "Default";
}

void PlatformSetting::RegisterTemplate() {
  engine::Templates::Register(std::string(kTemplatePath),
                              [](engine::GameObject& root) { root.AddComponent<PlatformSetting>(); });
}

void PlatformSetting::Awake() {
  Instance = this;
  engine::GameObject* object = GetGameObject();
  object->SetName(std::string(kObjectName));
  engine::GameObject::DontDestroyOnLoad(object);
  // The profile holds the type's name, as SetChannelType writes it. Any other text, an empty one
  // included, leaves the field's initial value in place and does not alter the profile.
  const std::string stored = PlayerData::Instance().GetChannelType();
  if (stored == "SDK" || stored == "Default") {
    channelType = stored == "SDK" ? ChannelItemType::SDK : ChannelItemType::Default;
  } else {
    engine::Log("ChannelType {} in the profile is not a channel type; keeping {}",
                engine::QuoteForDisplay(stored), ChannelItemTypeName(channelType));
  }
  // The strings are the names the host sends, so renaming a method here must not change its
  // string.
  Listen("SetShowMoreGame", &PlatformSetting::SetShowMoreGame);
  Listen("SetShowAboutInfo", &PlatformSetting::SetShowAboutInfo);
  Listen("SetTelephoneNumber", &PlatformSetting::SetTelephoneNumber);
  Listen("SetIsShowComplainBtn", &PlatformSetting::SetIsShowComplainBtn);
  Listen("SetChannelType", &PlatformSetting::SetChannelType);
  Listen("SetGameMusicEnable", &PlatformSetting::SetGameMusicEnable);
  Listen("SetOpenActivity", &PlatformSetting::SetOpenActivity);
  Listen("SetOpenExchangeActivity", &PlatformSetting::SetOpenExchangeActivity);
  Listen("SetOpenSmashEgg", &PlatformSetting::SetOpenSmashEgg);
  Listen("SetOpenLuckyNumbersActivity", &PlatformSetting::SetOpenLuckyNumbersActivity);
  Listen("SetOpenClearanceRedPaper", &PlatformSetting::SetOpenClearanceRedPaper);
  Listen("SetOpenGamePlayingActivity", &PlatformSetting::SetOpenGamePlayingActivity);
}

// The registered handlers capture this, so they have to be removed before the component goes away;
// a later message would otherwise call into a dead object.
void PlatformSetting::OnDestroy() {
  engine::HostMessages::Instance().UnregisterAll(*GetGameObject());
  // A newer component may have published itself in Awake meanwhile, and its pointer must survive
  // the end of this one.
  if (Instance == this) Instance = nullptr;
}

// Wraps a member function in a callable bound to this component and registers it for the game
// object under the method name.
void PlatformSetting::Listen(std::string method, void (PlatformSetting::*handler)(const std::string&)) {
  engine::HostMessages::Instance().Register(
      *GetGameObject(), std::move(method),
      [this, handler](const std::string& argument) { (this->*handler)(argument); });
}

void PlatformSetting::SetShowMoreGame(const std::string& result) {
  SetSwitch(showMoreGame, result, "ShowMoreGame: ");
}

void PlatformSetting::SetShowAboutInfo(const std::string& result) {
  SetSwitch(showAboutInfo, result, "ShowAboutInfo: ");
}

void PlatformSetting::SetTelephoneNumber(const std::string& result) {
  telephoneNumber = result;
  engine::Log("TelephoneNumber: {}", engine::EscapeForDisplay(result, engine::kShownTextLimit));
}

void PlatformSetting::SetIsShowComplainBtn(const std::string& result) {
  SetSwitch(isShowComplainBtn, result, "IsShowComplainBtn: ");
}

void PlatformSetting::SetChannelType(const std::string& result) {
  int value = -1;
  const auto [end, error] = std::from_chars(result.data(), result.data() + result.size(), value);
  // The whole text must be consumed: "1" gives Default, while "1x" stops early, "2" is out of
  // range and an empty text yields an error code. The field and the profile are written only after
  // this check.
  if (error != std::errc() || end != result.data() + result.size() ||
      (value != static_cast<int>(ChannelItemType::SDK) &&
       value != static_cast<int>(ChannelItemType::Default))) {
    throw engine::ParseError(fmt::format("{} is not a channel type: expected 0 (SDK) or 1 (Default)",
                                         engine::QuoteForDisplay(result)));
  }
  channelType = static_cast<ChannelItemType>(value);
  engine::Log("ChannelType: {}", ChannelItemTypeName(channelType));
  PlayerData::Instance().SetChannelType(ChannelItemTypeName(channelType));
}

void PlatformSetting::SetGameMusicEnable(const std::string& result) {
  // Parsed into a local because no field keeps this setting; the result lives only in the audio
  // manager's two volumes.
  const bool enabled = ParseBoolean(result);
  engine::Log("GameMusicEnable: {}", BooleanText(enabled));
  const float volume = enabled ? 1.0f : 0.0f;
  AudioManger* audio = AudioManger::Instance();
  audio->SetMusicVolume(volume);
  audio->SetSoundVolume(volume);
}

void PlatformSetting::SetOpenActivity(const std::string& Open) {
  SetSwitch(isOpenActivity, Open, "SetOpenActivity");
}

void PlatformSetting::SetOpenExchangeActivity(const std::string& Open) {
  SetSwitch(isOpenExchangeActivity, Open, "SetOpenExchangeActivity ");
}

void PlatformSetting::SetOpenSmashEgg(const std::string& Open) {
  SetSwitch(isOpenSmashEgg, Open, "SetOpenSmashEgg");
}

void PlatformSetting::SetOpenLuckyNumbersActivity(const std::string& Open) {
  SetSwitch(isOpenLuckyNumbersActivity, Open, "isOpenLuckyNumbersActivity ");
}

void PlatformSetting::SetOpenClearanceRedPaper(const std::string& Open) {
  SetSwitch(isOpenClearanceRedPaper, Open, "isOpenClearanceRedPaper ");
}

void PlatformSetting::SetOpenGamePlayingActivity(const std::string& Open) {
  SetSwitch(isOpenGamePlayingActivity, Open, "isOpenGamePlayingActivity ");
  PlayerData& profile = PlayerData::Instance();
  // The profile's init flag marks a record already set up. A repeated "true", even after a restart
  // with the flag saved, keeps score and stage. A "false" clears only the flag, so the next "true"
  // starts again at score 0 and stage 1.
  if (!isOpenGamePlayingActivity) {
    profile.SetGamePlayingActivityInit(false);
  } else if (!profile.GetGamePlayingActivityInit()) {
    profile.SetGamePlayingActivityInit(true);
    profile.SetGamePlayingActivityScore(0);
    profile.SetGamePlayingActivityStage(1);
    profile.SetGamePlayingActivityAchievie(false);
    profile.SetGamePlayingActivityAllAchievie(false);
  }
}

void PlatformSetting::ExitGame() {
  CallHost("OnExitGame");
}

void PlatformSetting::MoreGame() {
  CallHost("OnMoreGame");
}

void PlatformSetting::AboutInfo() {
  CallHost("OnAboutInfo");
}

// The fallback is itself a JSON object, so the caller gets text of the same form whether or not
// the host answers.
std::string PlatformSetting::GetPhoneInfoJsonData() {
  try {
    return engine::Host().Call("GetPhoneInfoJsonData", {});
  } catch (const engine::HostCallError& error) {
    engine::Log("GetPhoneInfoJsonData not answered: {}", error.what());
    return std::string(kFallbackPhoneInfo);
  }
}

}  // namespace game
