// The exchange activity's store and server state: the four offers of colour
// eggs for awards and the player's progress on them, kept in the encrypted
// file "ExchangeActivityData" built like the profile, completed from the
// shipped "Data/ExchangeActivityData". The activity's server status is never
// fetched: the activity stays off, real gifts are never available, colour eggs
// never show in races and no award report leaves the device.
// One persistent object "(Singleton)ExchangeActivityData", kept across scene
// loads; it saves the store when the application goes to the background.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/mono_singleton_base.h"
#include "game/profile/json_store.h"

namespace game {

class ExchangeActivityData : public MonoSingletonBase<ExchangeActivityData> {
 public:
  static constexpr std::string_view kDefaultResource = "Data/ExchangeActivityData";
  static constexpr int kItemCount = 4;

  // The activity server's addresses, stored under the member names.
  enum class UrlType : int {
    PostPhoneInfoUrl = 0,
    GetDataStateInfoUrl = 1,
    GetUserStateUrl = 2,
    PostAwardInfoUrl = 3,
    PostUserInfoUrl = 4,
  };
  static std::string_view UrlTypeName(UrlType type);

  // One offer.
  struct DataStruct {
    bool isTrueGift = false;
    int awardId = 0;
    std::string name;
    int price = 0;
    int rest = 0;
    std::string award;  // "<reward id>*<count>"
    bool isGet = false;
  };

  // The store, loaded from the file on first use (or made from the defaults).
  static ExchangeActivityData* Instance();

  std::string DataFileName = "ExchangeActivityData";
  bool bActivityEnabled = false;
  int iUserState = 0;
  // Per-award availability from the server, in hundredths; nullopt: none given.
  std::optional<std::vector<int>> iArrServerProbability;
  // Whether the last award report and user record reached the server.
  bool bAwardInfoSaved = false;
  bool bUserInfoSaved = false;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // ---- Store, as the profile's operations of the same names ----
  // A file that does not decrypt or parse is kept aside and the defaults are used.
  void InitData(std::string_view fileName);
  // Atomic; throws (engine::IoError, engine::EngineError) when it cannot write,
  // leaving the file on disk whole.
  void SaveData();
  // SaveData for the moments the game cannot stop at: a failure is told to the
  // player and the log, and the store in memory stays for the next save.
  // Returns whether the store was written.
  bool TrySaveData();
  ProfileValue GetProperty(std::string_view keyName);
  ProfileValue GetProperty(std::string_view keyName, std::string_view secondKeyName);
  void SetProperty(std::string_view keyName, ProfileValue value);
  void SetProperty(std::string_view keyName, std::string_view secondKeyName, ProfileValue value);
  const ProfileDictionary& LiveData() const { return store.Live(); }

  // ---- Offers ----
  std::string GetTimeString();
  // "Item1" to "Item4" in order, read afresh. Each value goes through its text
  // form, so numbers and booleans may be quoted. engine::ParseError names the
  // member of a value that does not parse.
  std::vector<DataStruct> GetItemList();
  // The reward id and count of an offer's "Award" text ("<reward id>*<count>");
  // engine::ParseError for any other text.
  struct Award {
    int rewardId = 0;
    int count = 0;
  };
  static Award ParseAward(std::string_view award);
  // Stores only data.isGet, under "Item<awardId>".
  void SetItemData(const DataStruct& data);

  // ---- Server state ----
  bool GetActivityEnable() const { return bActivityEnabled && iUserState == -1; }
  // The chance of a colour egg, from 0 to 1.
  float GetProbability() const;
  int GetServerProbability(int index) const;
  // The refresh from the activity's server, which is not fetched: it only logs.
  void InitFromServer() const;

  // The award report of a real gift: the award record and the user record with
  // the profile's phone number, each merged with the host's device information
  // and handed to the server client, which sends nothing while the activity is
  // off.
  void SendAwardInfo(int awardId);
  // The reports of the last SendAwardInfo, as handed to the server client.
  const std::string& LastAwardReport() const { return lastAwardReport; }
  const std::string& LastUserReport() const { return lastUserReport; }

  // Two JSON objects merged into one: firstJson without its last character,
  // ",", secondJson without its first.
  static std::string CombineJsonData(std::string_view firstJson, std::string_view secondJson);

 private:
  // The server client: the address of the type from the store; nothing is sent
  // while the activity is off, and the answer is then empty.
  std::string PostToServer(UrlType type, const std::string& report);

  JsonStore store{"ExchangeActivityData", "exchange activity store", std::string(kDefaultResource)};
  bool loaded = false;
  ProfileDictionary awardRecord{{"ActivityType", ProfileValue("shouji")}, {"AwardID", ProfileValue(0)}};
  ProfileDictionary userRecord{{"ActivityType", ProfileValue("shouji")},
                               {"AwardID", ProfileValue(3)},
                               {"UserName", ProfileValue("")},
                               {"PhoneNum", ProfileValue("")},
                               {"Address", ProfileValue("")}};
  std::string lastAwardReport;
  std::string lastUserReport;
};

}  // namespace game
