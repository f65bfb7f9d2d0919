/*
 * Validates the shipped JSON that seeds the exchange activity's store, so that bad values are
 * reported here rather than met as parse errors in the running game. It gives up when the text is
 * absent or is not a JSON object; after that it reports each problem and carries on. Members are
 * read as text and parsed with the same cell functions and ParseAward that ExchangeActivityData
 * uses, so both accept the same forms.
 */
#include "game/platform/exchange_activity_check.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/resources.h"
#include "game/data/cell.h"
#include "game/platform/exchange_activity_data.h"
#include "game/profile/profile_json.h"

namespace game {

void CheckExchangeActivityData(TableChecker& checker) {
  const std::string file = fmt::format("{}.json", ExchangeActivityData::kDefaultResource);
  const auto text = engine::LoadTextAsset(ExchangeActivityData::kDefaultResource);
  if (!text) {
    checker.Report(file, 0, "", "does not ship: the exchange activity starts its store from it");
    return;
  }
  std::string error;
  const auto store = ParseProfileJson(*text, &error);
  if (!store) {
    checker.Report(file, 0, "", "is not a JSON object: " + error);
    return;
  }

  // Reports a missing or unsuitable member itself and returns nullopt, so callers just skip their
  // further tests. An empty key stands for the top level: the path is "DataTime" there, but
  // "Item2/Price" within an offer.
  const auto textOf = [&](const ProfileDictionary& within, const std::string& key,
                          std::string_view member) -> std::optional<std::string> {
    const auto found = within.find(member);
    const std::string where = key.empty() ? std::string(member) : fmt::format("{}/{}", key, member);
    if (found == within.end()) {
      checker.ReportKey(file, where, "is missing");
      return std::nullopt;
    }
    if (found->second.IsDictionary() || found->second.IsList() || found->second.IsNull()) {
      checker.ReportKey(file, where, "holds no text, number or boolean");
      return std::nullopt;
    }
    return found->second.ToText();
  };

  // Only presence and kind are checked here; the returned text is not examined.
  textOf(*store, "", "DataTime");
  // Counts through the enum by number, so it relies on the values running from 0 without gaps and
  // on PostUserInfoUrl staying last.
  for (int type = 0; type <= static_cast<int>(ExchangeActivityData::UrlType::PostUserInfoUrl); ++type) {
    textOf(*store, "", ExchangeActivityData::UrlTypeName(static_cast<ExchangeActivityData::UrlType>(type)));
  }

  // When this is null, the test of reward ids below is left out.
  const IData* rewards = checker.Load("RewardData");
  for (int i = 1; i <= ExchangeActivityData::kItemCount; ++i) {
    const std::string key = fmt::format("Item{}", i);
    const auto offer = store->find(key);
    if (offer == store->end() || !offer->second.IsDictionary()) {
      checker.ReportKey(file, key, "is missing or no object: the screen shows four offers");
      continue;
    }
    const ProfileDictionary& members = offer->second.AsDictionary();
    const auto where = [&](std::string_view member) { return fmt::format("{}/{}", key, member); };
    for (std::string_view member : {"IsTrueGift", "IsGet"}) {
      if (auto value = textOf(members, key, member); value && !cell::ParseBool(*value)) {
        checker.ReportKey(file, where(member), fmt::format("\"{}\" is not true or false", *value));
      }
    }
    for (std::string_view member : {"AwardId", "Price", "Rest"}) {
      const auto value = textOf(members, key, member);
      if (!value) continue;
      const auto number = cell::ParseInt(*value);
      // An AwardId must also match its key: with AwardId 2 inside Item3, SetItemData would mark
      // Item2 as received.
      if (!number || *number < 0) {
        checker.ReportKey(file, where(member),
                          fmt::format("\"{}\" is not a whole number of 0 or more", *value));
      } else if (member == "AwardId" && *number != i) {
        checker.ReportKey(
            file, where(member),
            fmt::format("is {}, not {}: the received mark is written back under \"Item\" + AwardId", *number,
                        i));
      }
    }
    if (auto name = textOf(members, key, "Name"); name && name->empty()) {
      checker.ReportKey(file, where("Name"), "is empty");
    }
    if (auto award = textOf(members, key, "Award")) {
      try {
        // "7*2" goes on to the search for row 7, "7*0" parses but is reported as giving no items,
        // and "7" throws and is reported by the handler below.
        const auto parsed = ExchangeActivityData::ParseAward(*award);
        if (parsed.count <= 0) {
          checker.ReportKey(file, where("Award"), fmt::format("\"{}\" gives no items", *award));
        } else if (rewards && rewards->Text().LineOf(fmt::format("{}", parsed.rewardId)) == 0) {
          checker.ReportKey(file, where("Award"),
                            fmt::format("{} is not a reward id (no row of that id in {})", parsed.rewardId,
                                        rewards->GetFileName()));
        }
      } catch (const engine::ParseError&) {
        checker.ReportKey(file, where("Award"), fmt::format("\"{}\" is not \"<reward id>*<count>\"", *award));
      }
    }
  }
}

}  // namespace game
