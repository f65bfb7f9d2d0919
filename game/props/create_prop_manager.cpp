/*
 * Turns a sequence of group ids into objects on the road, measured against the player car's
 * moveLen. Start picks the sequence, and each cycle lays out a group, spawns entries that have
 * come near and takes back what lies behind. itemContentList holds the laid-out entries,
 * usingItemContentList copies of the spawned ones, and groupList the parent nodes.
 * itemContentListIndex parts the handled entries from the waiting ones; spawning, insertion and
 * group recycling depend on it.
 */
#include "game/props/create_prop_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/templates.h"
#include "game/data/cell.h"
#include "game/data/game_level_data.h"
#include "game/data/item_group_data.h"
#include "game/data/wu_jing_config_data.h"
#include "game/profile/player_data.h"
#include "game/props/item_base.h"
#include "game/props/item_other_info.h"
#include "game/props/normal_car_item.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/track/road_path_manager.h"

namespace game {

CreatePropManager* CreatePropManager::Instance = nullptr;

void CreatePropManager::Awake() {
  Instance = this;
}

void CreatePropManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Without a car manager or a player car at this point playerCarMove is not set, and CheckItems
// then does nothing.
void CreatePropManager::Start() {
  itemPool = &engine::PoolManager::Pools(PropControl::kItemPoolName);
  if (CarManager* cars = CarManager::Instance) playerTrans = cars->playerCarTrans;
  if (engine::GameObject* player = playerTrans.Get()) playerCarMove = player->GetComponent<CarMove>();
  switch (runState) {
    case State::Run:
      if (PlayerData::Instance().IsWuJinGameMode()) {
        itemGroupIDList = WuJingConfigData::Instance().GetIDList();
        isWuJingModel = true;
      } else {
        curLevel = PlayerData::Instance().GetSelectedLevel();
        itemGroupIDList = GameLevelData::Instance().GetGroupIDList(curLevel);
        isWuJingModel = false;
      }
      break;
    case State::TestLevel:
      itemGroupIDList = GameLevelData::Instance().GetGroupIDList(curLevel);
      isWuJingModel = false;
      break;
    case State::TestWujing:
      itemGroupIDList = WuJingConfigData::Instance().GetIDList();
      isWuJingModel = true;
      break;
    // Keeps itemGroupIDList and isWuJingModel as they were set beforehand.
    case State::TestList:
      break;
  }
}

void CreatePropManager::Update() {
  // The test comes before the count, so the first Update already runs a cycle; the count then goes
  // 1 to 5 and back to 0 for the next.
  if (updateCheckCount == 0) CheckItems();
  updateCheckCount = (updateCheckCount + 1) % kCheckFrames;
}

void CreatePropManager::CheckItems() {
  if (!playerCarMove) return;
  // Layout goes first so that entries laid in this cycle can also spawn in it. Items go back
  // before groups because a group leaves only once its node has no children.
  LayoutGroup();
  SpawnItems();
  RecycleItems();
  RecycleGroups();
}

bool CreatePropManager::NextGroupId(std::string& id) {
  const int count = static_cast<int>(itemGroupIDList.size());
  // The first entry opens the sequence once; a list of one entry repeats it.
  const int firstRepeated = std::min(1, count - 1);
  if (count == 0) return false;
  // In the endless mode idListIndex is the entry laid last and moves on before use; in the level
  // mode it is the entry to lay next and moves on after use. Both give the same order: four
  // entries run 0, 1, 2, 3, 1, 2, 3, since the wrap to 0 or to 4 is turned into 1.
  if (isWuJingModel) {
    if (laidGroupCount > 0) {
      idListIndex = (idListIndex + 1) % count;
      if (idListIndex <= 1) idListIndex = firstRepeated;
    }
    id = itemGroupIDList[idListIndex];
    engine::Log("wujin index {} id {}", idListIndex, id);
    return true;
  }
  if (idListIndex >= count) idListIndex = firstRepeated;
  id = itemGroupIDList[idListIndex];
  ++idListIndex;
  return true;
}

void CreatePropManager::LayoutGroup() {
  // At most one group is laid per cycle, so the 1,000 units ahead fill up over several cycles.
  if (!groupList.empty() && propGroupTotalLen >= playerCarMove->moveLen + kLayoutAhead) return;
  std::string id;
  if (!NextGroupId(id)) return;
  const auto groupId = cell::ParseInt(id);
  if (!groupId) {
    engine::Log("CreatePropManager: \"{}\" is not an item group id", id);
    return;
  }
  AddToItemContentListByID(*groupId);
}

engine::GameObject* CreatePropManager::CreateGroupNode(int id) {
  engine::GameObject* node = engine::GameObject::Create(std::to_string(id), GetGameObject());
  groupList.emplace_back(node);
  return node;
}

void CreatePropManager::AddToItemContentListByID(int id) {
  engine::GameObject* node = CreateGroupNode(id);
  std::vector<ItemContentStru> contents = ItemGroupData::Instance().GetContentList(id);
  // Taken before the loop, which moves the entries out of contents.
  const float groupLen = ItemGroupData::GetGroupLen(contents);
  for (ItemContentStru& content : contents) {
    content.parent = node;
    content.pathZ = propGroupTotalLen + content.pos.z;
    itemContentList.push_back(std::move(content));
  }
  // Raised only after the loop, so that the group's entries are all measured from its start. With
  // a total of 300 an entry at z 40 gets pathZ 340, and a group 120 long makes the next one start
  // at 420.
  propGroupTotalLen += groupLen;
  ++laidGroupCount;
}

void CreatePropManager::InsertGruop() {
  const CarMove* player = playerCarMove.Get();
  if (!player) return;
  const float d = player->moveLen;
  // A preInsertGroupLen of 0 stands for no insertion yet. After an insertion at 500, calls are
  // ignored until the player reaches 700.
  if (preInsertGroupLen > 0.0f && d - preInsertGroupLen < kInsertSpacing) return;
  preInsertGroupLen = d;
  engine::GameObject* node = CreateGroupNode(insertId);
  std::vector<ItemContentStru> contents = ItemGroupData::Instance().GetContentList(insertId);
  for (ItemContentStru& content : contents) {
    content.parent = node;
    content.pathZ = d + kInsertAhead + content.pos.z;
  }
  // Goes in before the waiting entries, so these spawn next. propGroupTotalLen stays as it is: an
  // inserted group lies over the sequence and does not push it further on.
  itemContentList.insert(itemContentList.begin() + itemContentListIndex,
                         std::make_move_iterator(contents.begin()), std::make_move_iterator(contents.end()));
}

bool CreatePropManager::Spawn(ItemContentStru& entry) {
  engine::GameObject* group = entry.parent.Get();
  const RoadPathManager* road = RoadPathManager::Instance;
  if (!group || !road) return false;
  const std::string& name = entry.prefabName;
  // Checked before the pool is asked, so an unknown prefab name costs one log line and its entry
  // is skipped.
  if (!engine::Templates::Has(itemPool->Name() + "/" + name) && !engine::Templates::Has(name)) {
    engine::Log("CreatePropManager: no road item \"{}\" (group {}); skipped", name, group->Name());
    return false;
  }
  engine::GameObject* object = itemPool->Spawn(name, group);
  const engine::Vector3 at = road->GetPointByLen(entry.pathZ, entry.pos.x);
  engine::Transform& placed = object->GetTransform();
  placed.SetPosition(at);
  // Faces along the road: towards the point one unit further on at the same side offset.
  placed.SetRotation(
      engine::Quaternion::LookRotation(road->GetPointByLen(entry.pathZ + 1.0f, entry.pos.x) - at));
  // The entry's extra data and the pool are set before Init, so that Init finds them in place.
  ItemOtherInfo::SetOtherInfoOfTrans(*object, entry.otherInfo);
  if (ItemBase* item = object->GetComponent<ItemBase>()) {
    item->pool = itemPool;
    item->Init();
  }
  if (NormalCarItem* car = object->GetComponent<NormalCarItem>()) {
    car->InitNormalCarPos(entry.pathZ, entry.pos.x);
    entry.isCar = true;
  }
  // Spawn writes selfTrans and isCar into the entry itself; SpawnItems copies it afterwards, and
  // RecycleItems needs both values in that copy.
  entry.selfTrans = object;
  return true;
}

void CreatePropManager::SpawnItems() {
  const float limit = playerCarMove->moveLen + kSpawnAhead;
  for (int spawned = 0;
       spawned < kMostSpawnedPerCycle && itemContentListIndex < static_cast<int>(itemContentList.size());
       ++spawned) {
    ItemContentStru& entry = itemContentList[itemContentListIndex];
    // The first entry beyond the limit ends the cycle's spawning; those after it wait their turn,
    // even if one of them is nearer.
    if (entry.pathZ > limit) break;
    if (Spawn(entry)) usingItemContentList.push_back(entry);
    // Moves on after a failed Spawn too, so a bad entry is not tried again and cannot block those
    // behind it. It still counts towards the cycle's limit of 11.
    ++itemContentListIndex;
  }
}

void CreatePropManager::RecycleItems() {
  const float limit = playerCarMove->moveLen - kRecycleBehind;
  std::erase_if(usingItemContentList, [this, limit](const ItemContentStru& entry) {
    engine::GameObject* object = entry.selfTrans.Get();
    // An object that went back to the pool by other means (a hazard that went
    // off) may already serve someone else: it is no longer this entry's.
    const engine::GameObject* group = entry.parent.Get();
    if (!object || !group || object->Parent() != group) {
      engine::Log(" some where destroy object");
      return true;
    }
    // Fixed items are judged by the place they were laid at. With the player at 1,000 the limit is
    // 800, so an item at 790 goes back and one at 800 stays.
    if (!entry.isCar) {
      if (entry.pathZ >= limit) return false;
      itemPool->Despawn(object);
      return true;
    }
    CarMove* car = object->GetComponent<CarMove>();
    // A traffic car drives on from where it was laid, so its own moveLen counts and not pathZ.
    if (car && car->moveLen >= limit) return false;
    if (car) car->isRunning = false;
    object->SetActive(false);
    itemPool->Despawn(object);
    return true;
  });
}

void CreatePropManager::RecycleGroups() {
  // Keeps at least two groups and removes at most one per cycle, from the front. A front group
  // that still has children holds up those behind it.
  if (groupList.size() <= 2) return;
  engine::GameObject* oldest = groupList.front().Get();
  if (oldest && !oldest->GetTransform().Children().empty()) return;
  engine::GameObject::Destroy(oldest);
  groupList.erase(groupList.begin());
  // The handled entries can go whichever group they belong to, because the spawned ones live on as
  // copies in usingItemContentList. The waiting entries then start at the front, hence the index
  // of 0.
  itemContentList.erase(itemContentList.begin(), itemContentList.begin() + itemContentListIndex);
  itemContentListIndex = 0;
}

}  // namespace game
