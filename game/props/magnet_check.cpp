/*
 * Pulls pickups toward the magnet's collector. AddMagnetCheck builds the collector with its
 * trigger box, SetMagnetType resizes that box, and a contact is passed on to the pickup's own
 * UseAbsorbAnim.
 */
#include "game/props/magnet_check.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/props/pickup_templates.h"
#include "game/props/props_base.h"

namespace game {

void MagnetCheck::Awake() {
  if (!mCollider) mCollider = GetComponent<engine::BoxCollider>();
}

void MagnetCheck::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* object = other.GetGameObject();
  if (!object || !object->CompareTag(kItemTag)) return;
  // The tagged collider is expected on a child of the pickup, so PropsBase is looked up on the
  // parent; a tagged object without one is ignored.
  engine::Transform* parent = object->GetTransform().Parent();
  PropsBase* pickup = parent ? parent->GetGameObject().GetComponent<PropsBase>() : nullptr;
  if (pickup) pickup->UseAbsorbAnim(&GetTransform(), 0.0f, kAbsorbOffsetZ);
}

void MagnetCheck::SetMagnetType(MagnetType type) {
  magnetType = type;
  if (engine::BoxCollider* box = mCollider.Get())
    box->SetSize(type == MagnetType::Big ? kBigSize : kNormalSize);
}

void AddMagnetCheck(engine::GameObject& car) {
  engine::GameObject* collector = engine::GameObject::Create(MagnetCheck::kObjectName, &car);
  // Deactivated before the box exists, so it cannot pull anything during setup.
  collector->SetActive(false);
  auto* box = collector->AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), MagnetCheck::kNormalSize);
  box->SetTrigger(true);
  collector->AddComponent<MagnetCheck>()->mCollider = box;
}

}  // namespace game
