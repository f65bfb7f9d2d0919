// The item groups: short stretches of road content (pickups, pads, traffic)
// that levels and the endless mode lay one after another.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/i_data.h"
#include "game/data/item_content_stru.h"
#include "game/data/table_instance.h"

namespace game {

class ItemGroupData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/ItemGroupData";
  static ItemGroupData& Instance() { return TableInstance<ItemGroupData>::Get(); }

  ItemGroupData() : IData(kFileName) {}
  explicit ItemGroupData(const TableSource& source) : IData(source) {}

  void RefreshData() { InitData(kFileName); }

  std::string GetNode(int id) const;
  std::string GetContent(int id) const;
  // The group's objects in cell order; empty (with a log line) for a group
  // without content. Throws engine::ParseError for a malformed entry.
  std::vector<ItemContentStru> GetContentList(int id) const;
  // The group's length: the distance of its last object; 0 for an empty group.
  float GetGroupLen(int id) const;
  static float GetGroupLen(const std::vector<ItemContentStru>& list);

  // The objects of one Content cell; nullopt (with the reason in error) when an
  // entry is malformed. Shared with the table checker.
  static std::optional<std::vector<ItemContentStru>> ParseContent(std::string_view content,
                                                                  std::string* error);
};

}  // namespace game
