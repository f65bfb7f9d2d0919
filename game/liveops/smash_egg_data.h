// The smash egg's resource "Data/SmashEggData": the screen's texts, the
// smashes allowed per day, the waiting times between smashes and the awards
// that can be drawn with their weights. A scene-component singleton; the
// parsed resource is kept process-wide.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/mono_singleton_base.h"

namespace game {

class SmashEggData : public MonoSingletonBase<SmashEggData> {
 public:
  struct AwardItemStruct {
    std::string name;
    int rewardId = 0;
    int rewardCount = 0;
    int weight = 0;
    bool isTrueGift = false;
    float probability = 0.0f;
  };

  std::string DataFileName = "SmashEggData";
  // The parsed resource; both name the same object once loaded.
  static inline nlohmann::json miniJsonData;
  static inline nlohmann::json* miniOriginalFileJsonData = nullptr;

  std::vector<AwardItemStruct> itemList;
  std::vector<float> probabiliryList;
  // The server's alternative list: nothing fills it, so the local one is used.
  std::vector<float> serverProbabiliryList;
  bool bActivityEnabled = false;
  int iUserState = 0;
  float totalWeight = 0.0f;

  // Kept for the report of a real-gift award, which is not sent.
  nlohmann::json activityTypeData = {{"ActivityType", "SmashEgg"}};
  nlohmann::json awardInfoData = {{"ActivityType", "SmashEgg"}, {"AwardID", 0}};
  nlohmann::json userInfoData = {
      {"ActivityType", "SmashEgg"}, {"AwardID", 3}, {"UserName", ""}, {"PhoneNum", ""}, {"Address", ""}};

  void Awake() override;
  // Loads "Data/" + DataFileName and parses it: engine::ResourceError when it
  // is missing, engine::ParseError when it is no JSON object.
  void Init();
  // Parses a resource text already in memory (tools and tests).
  static void InitFromText(std::string_view text);
  // Forgets the parsed resource, so the next use loads it again.
  static void Unload();

  // The getters throw engine::ParseError naming the member when it is missing
  // or not of its kind.
  bool GetIsOpen();
  std::string GetTitle();
  std::string GetDes();
  int GetTotalTime();
  // The waiting time before the next smash, indexed by the smashes made today.
  int GetIntervalTime();
  // The awards without the real gifts, with their probabilities; rebuilt only
  // while the list has fewer than 2 entries.
  std::vector<AwardItemStruct> GetItemList();
  std::vector<float> GetProbabilityList();

  // The awards of a resource, real gifts included, in file order.
  static std::vector<AwardItemStruct> ParseAwards(const nlohmann::json& resource);
  // The text of a scalar setting ("TotalTime" -> resource["TotalTime"]["TotalTime"]).
  static std::string Setting(const char* member);

 private:
  static const nlohmann::json& Resource();
};

}  // namespace game
