// The road item spawner: lays the item groups of the level (or of the endless
// mode) one after another up to 1,000 units ahead of the player, spawns their
// pickups, pads, hazards and traffic cars from the "ItemPool" once they are
// within 900 units ahead, and takes them back 200 units behind. It works every
// sixth frame; the end of a race switches its object off.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/item_content_stru.h"

namespace engine {
class SpawnPool;
}  // namespace engine

namespace game {

class CarMove;

class CreatePropManager : public engine::Component {
 public:
  // Run: the selected level's or the endless sequence; the others are
  // development modes: the scene-set list, the level curLevel, the endless list.
  enum class State { Run = 0, TestList = 1, TestLevel = 2, TestWujing = 3 };

  static constexpr float kLayoutAhead = 1000.0f;
  static constexpr float kSpawnAhead = 900.0f;
  static constexpr float kRecycleBehind = 200.0f;
  static constexpr int kCheckFrames = 6;
  static constexpr int kMostSpawnedPerCycle = 11;
  // An inserted group starts this far ahead of the player, and a new one is
  // inserted only this far on from the last.
  static constexpr float kInsertAhead = 100.0f;
  static constexpr float kInsertSpacing = 200.0f;

  // The race scene's spawner while it exists.
  static CreatePropManager* Instance;

  State runState = State::Run;
  int curLevel = 1;
  bool isWuJingModel = false;
  std::vector<std::string> itemGroupIDList;
  int idListIndex = 0;
  int insertId = 5000;
  // Laid out, not yet spawned, in road order from itemContentListIndex on.
  std::vector<ItemContentStru> itemContentList;
  int itemContentListIndex = 0;
  std::vector<ItemContentStru> usingItemContentList;
  std::vector<engine::Ref<engine::GameObject>> groupList;
  engine::SpawnPool* itemPool = nullptr;
  engine::Ref<engine::GameObject> playerTrans;
  int updateCheckCount = 0;
  float propGroupTotalLen = 0.0f;
  engine::Ref<CarMove> playerCarMove;
  float preInsertGroupLen = 0.0f;

  void Awake() override;
  // Takes the pool, the player's car and the group sequence.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Lays out the inserted group 100 units ahead of the player, to be spawned
  // first; at most once per 200 units of the player's travel.
  void InsertGruop();

  // One cycle: group layout, item spawning, item recycling, group recycling.
  void CheckItems();
  void AddToItemContentListByID(int id);

 private:
  void LayoutGroup();
  void SpawnItems();
  void RecycleItems();
  void RecycleGroups();
  // The next group id of the sequence; false when the sequence has none.
  bool NextGroupId(std::string& id);
  engine::GameObject* CreateGroupNode(int id);
  bool Spawn(ItemContentStru& entry);

  // Groups of the sequence laid out so far.
  int laidGroupCount = 0;
};

}  // namespace game
