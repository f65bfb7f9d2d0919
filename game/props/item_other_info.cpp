/*
 * Applies a laid-out item's parameter text to whichever item component its object carries. The
 * text is parsed in full before any field is written, so a malformed one leaves the item as it
 * was.
 */
#include "game/props/item_other_info.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/data/cell.h"
#include "game/props/common_prop.h"
#include "game/props/guide_item.h"
#include "game/props/random_prop.h"

namespace game {

std::optional<std::pair<int, int>> ItemOtherInfo::Parse(std::string_view otherInfo) {
  // The split is at the first "&", so "3&12" gives 3 and 12.
  const size_t joint = otherInfo.find('&');
  if (joint == std::string_view::npos) return std::nullopt;
  const auto first = cell::ParseInt(otherInfo.substr(0, joint));
  const auto second = cell::ParseInt(otherInfo.substr(joint + 1));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

void ItemOtherInfo::SetOtherInfoOfTrans(engine::GameObject& object, std::string_view otherInfo) {
  if (otherInfo.empty()) return;
  const auto values = Parse(otherInfo);
  if (!values) {
    engine::Log("ItemOtherInfo: \"{}\" of \"{}\" is not two integers joined by \"&\"", otherInfo,
                object.Name());
    return;
  }
  if (auto* box = object.GetComponent<RandomProp>()) {
    box->id = values->first;
    box->propId = values->second;
  } else if (auto* fixed = object.GetComponent<CommonProp>()) {
    fixed->id = values->first;
  } else if (auto* guide = object.GetComponent<GuideItem>()) {
    // A tutorial trigger uses only the second number: "0&9" selects step 9 - 8 = 1. A number
    // outside the range keeps the current curStep.
    if (const auto step = GuideItem::StepOfGuide(values->second)) {
      guide->curStep = *step;
    } else {
      engine::Log("ItemOtherInfo: \"{}\" of \"{}\" names no road tutorial step (8 to 12)", otherInfo,
                  object.Name());
    }
  }
}

}  // namespace game
