// Tutorial flags, sound settings, the platform channel and the timers and
// counters of the daily screens.
#include <string>

#include "engine/core/clock.h"
#include "game/profile/player_data.h"
#include "game/profile/saturating.h"

namespace game {

bool PlayerData::GetNewPlayerState() {
  return ReadBool("IsNewPlayer");
}

// One-way: the flag can only be cleared here, and no method in this group sets it again.
void PlayerData::SetNewPlayerToFalse() {
  SetProperty("IsNewPlayer", ProfileValue(false));
}

// The flag sits one level down, in the "UIGuide" record under the guide type's name. The setter
// below builds the same two-part key, so both must use UIGuideTypeName.
bool PlayerData::GetUIGuideState(UIGuideType guideType) {
  return ReadBool("UIGuide", UIGuideTypeName(guideType));
}

void PlayerData::SetUIGuideToFalse(UIGuideType guideType) {
  SetProperty("UIGuide", UIGuideTypeName(guideType), ProfileValue(false));
}

bool PlayerData::GetIsUIGuideEnd() {
  return ReadBool("IsUIGuideEnd");
}

// Runs opposite to the flags above: this one goes to true when set, while IsNewPlayer and the
// UIGuide entries go to false.
void PlayerData::SetIsUIGuideEndToTrue() {
  SetProperty("IsUIGuideEnd", ProfileValue(true));
}

bool PlayerData::GetSoundState() {
  return ReadParsedBool("SoundState");
}

// Written as a real bool, although GetSoundState parses the value's text. That lets the getter
// accept a bool as well as a string such as "True". The music state works the same way.
void PlayerData::SetSoundState(bool state) {
  SetProperty("SoundState", ProfileValue(state));
}

bool PlayerData::GetMusicState() {
  return ReadParsedBool("MusicState");
}

void PlayerData::SetMusicState(bool state) {
  SetProperty("MusicState", ProfileValue(state));
}

float PlayerData::GetSoundVolume() {
  return ReadParsedFloat("SoundVolume");
}

// The volume is stored as given, with no clamping here, so the caller must keep it within the
// range the sound code expects.
void PlayerData::SetSoundVolume(float volume) {
  SetProperty("SoundVolume", ProfileValue(volume));
}

float PlayerData::GetMusicVolume() {
  return ReadParsedFloat("MusicVolume");
}

void PlayerData::SetMusicVolume(float volume) {
  SetProperty("MusicVolume", ProfileValue(volume));
}

std::string PlayerData::GetChannelType() {
  return ReadString("ChannelType");
}

void PlayerData::SetChannelType(std::string_view var) {
  SetProperty("ChannelType", ProfileValue(var));
}

// Time marks are 64-bit, beyond a profile integer: they are kept as decimal text.

std::int64_t PlayerData::GetStrengthRecoverLT() {
  return ReadParsedLong("StrengthRecoverLT");
}

void PlayerData::SetStrengthRecoverLT(std::int64_t time) {
  SetProperty("StrengthRecoverLT", ProfileValue(std::to_string(time)));
}

int PlayerData::GetSignInTimes() {
  return ReadInt("SignInTimes");
}

// Replaces the stored number. Counting up is left to the caller, unlike AddFreeRebornTimes below.
void PlayerData::SetSignInTimes(int times) {
  SetProperty("SignInTimes", ProfileValue(times));
}

std::string PlayerData::GetLastSignInDate() {
  return ReadString("LastSignInDate");
}

void PlayerData::SetLastSignInDate(std::string_view date) {
  SetProperty("LastSignInDate", ProfileValue(date));
}

int PlayerData::GetFreeRebornTimes() {
  return ReadInt("FreeRebornTimes");
}

void PlayerData::SetFreeRebornTimes(int times) {
  SetProperty("FreeRebornTimes", ProfileValue(times));
}

// Reads, adds one and writes back through the plain setter, using SaturatingAdd because signed
// overflow is undefined in C++.
void PlayerData::AddFreeRebornTimes() {
  SetFreeRebornTimes(SaturatingAdd(GetFreeRebornTimes(), 1));
}

std::string PlayerData::GetLastSmashDate() {
  return ReadString("LastSmashDate");
}

// Takes no date: it stamps the moment of the call, as the text the engine clock's ToString gives.
// Code that compares the stored value must expect that same text form. The turnplate date is kept
// the same way.
void PlayerData::SetLastSmashDate() {
  SetProperty("LastSmashDate", ProfileValue(engine::Clock::Now().ToString()));
}

// The stored key is "SmashRecoverTick", unlike the method name. Getter, setter and the key table
// of the profile check must agree on it, and changing it would leave values in existing profiles
// unread.
std::int64_t PlayerData::GetLastSmashRecoverLT() {
  return ReadParsedLong("SmashRecoverTick");
}

void PlayerData::SetLastSmashRecoverLT(std::int64_t ticks) {
  SetProperty("SmashRecoverTick", ProfileValue(std::to_string(ticks)));
}

int PlayerData::GetUseSmashTime() {
  return ReadParsedInt("UseSmashTime");
}

// Sets the count to useTimes; it does not add to it.
void PlayerData::SetUseSmashTime(int useTimes) {
  SetProperty("UseSmashTime", ProfileValue(useTimes));
}

std::string PlayerData::GetLastTurnplateDate() {
  return ReadString("LastTurnplateDate");
}

void PlayerData::SetLastTurnplateDate() {
  SetProperty("LastTurnplateDate", ProfileValue(engine::Clock::Now().ToString()));
}

// As with the smash timer, the key differs from the method name: "TurnplateRecoverTick".
std::int64_t PlayerData::GetLastTurnplateRecoverLT() {
  return ReadParsedLong("TurnplateRecoverTick");
}

void PlayerData::SetLastTurnplateRecoverLT(std::int64_t ticks) {
  SetProperty("TurnplateRecoverTick", ProfileValue(std::to_string(ticks)));
}

int PlayerData::GetUseTurnplateTime() {
  return ReadParsedInt("UseTurnplateTime");
}

void PlayerData::SetUseTurnplateTime(int useTimes) {
  SetProperty("UseTurnplateTime", ProfileValue(useTimes));
}

float PlayerData::GetHuaFeiAmount() {
  return ReadParsedFloat("HuaFeiAmount");
}

// Touches only this amount. The historic one has its own key and setter, so a caller that wants
// both changed must call both.
void PlayerData::SetHuaFeiAmount(float huaFei) {
  SetProperty("HuaFeiAmount", ProfileValue(huaFei));
}

float PlayerData::GetHistoricHuaFeiAmount() {
  return ReadParsedFloat("HistoricHuaFeiAmount");
}

void PlayerData::SetHistoricHuaFeiAmount(float huaFei) {
  SetProperty("HistoricHuaFeiAmount", ProfileValue(huaFei));
}

std::string PlayerData::GetPhoneNumber() {
  return ReadString("PhoneNumber");
}

// Kept as text, so leading zeros and a plus sign survive, which they would not in a number.
void PlayerData::SetPhoneNumber(std::string_view num) {
  SetProperty("PhoneNumber", ProfileValue(num));
}

}  // namespace game
