#include "game/props/drop_item_manage.h"

namespace game {

DropItemManage* DropItemManage::Instance = nullptr;

void DropItemManage::Awake() {
  Instance = this;
}

void DropItemManage::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DropItemManage::ShowWeedOut(int playerID) {
  weedOutIds.push_back(playerID);
}

void DropItemManage::ShowCircleCount(int count) {
  circleCounts.push_back(count);
}

}  // namespace game
