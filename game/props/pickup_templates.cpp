/*
 * Builds the pooled road items, traffic cars and screen drops in code and registers a factory for
 * each under its pool's name. RegisterPickupTemplates pairs an item type with a look, and Pickup
 * and AddBody turn the pair into a root with a model and a trigger box. Traffic cars go through
 * BuildTrafficCar instead, which adapts a race car object. The factories run later, when an object
 * is asked for, so they carry copies of all they need.
 */
#include "game/props/pickup_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/props/coin_prop.h"
#include "game/props/color_egg_prop.h"
#include "game/props/common_prop.h"
#include "game/props/drop_coin_item.h"
#include "game/props/drop_item_manage.h"
#include "game/props/guide_item.h"
#include "game/props/li_bao_prop.h"
#include "game/props/normal_car_item.h"
#include "game/props/prop_control.h"
#include "game/props/random_prop.h"
#include "game/props/speed_up_prop.h"
#include "game/race/car_move.h"
#include "game/race/normal_car_control.h"
#include "game/race/race_car_object.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The mesh is what is seen and the collider is the full size of the contact box; the two are
// independent, so the flat speed pad, 0.1 high, can have a box 1.0 high.
struct Look {
  engine::Mesh mesh;
  Color color;
  Vector3 collider;
};

// The seen model and the contact box of a road item.
void AddBody(GameObject& root, const Look& look) {
  GameObject* model = GameObject::Create("Model", &root);
  auto material = engine::Material::Create(root.Name());
  material->SetMainColor(look.color);
  model->AddComponent<engine::MeshRenderer>(look.mesh, std::move(material));
  GameObject* collider = GameObject::Create("Collider", &root);
  // The tag belongs on this child: PropControl::OnTriggerEnter tests the touched collider's own
  // object for it and then looks for the ItemBase on the parent.
  collider->SetTag(kItemTag);
  // Raising the box by half its height stands it on the root's level: a box 1.5 high is centred at
  // 0.75 and reaches from 0 to 1.5.
  collider->AddComponent<engine::BoxCollider>(Vector3{0.0f, look.collider.y * 0.5f, 0.0f}, look.collider)
      ->SetTrigger(true);
}

template <typename T>
T* Pickup(GameObject& root, const Look& look) {
  // The component goes on the root and is returned, so that a factory can still set its id and
  // kind.
  T* item = root.AddComponent<T>();
  AddBody(root, look);
  return item;
}

void BuildTrafficCar(GameObject& root, int id, Color paint) {
  // This comes first because the PropControl and CarMove adjusted below are looked up on the root
  // it sets up.
  SetUpRaceCarObject(root, CarMove::CarType::NormalCar, 0.0f);
  // A traffic car collects nothing: its prop slot stays switched off.
  root.RequireComponent<PropControl>().SetEnabled(false);
  CarMove& car = root.RequireComponent<CarMove>();
  car.maxSpeed = kTrafficCarSpeed;
  car.origMaxSpeed = kTrafficCarSpeed;
  root.AddComponent<NormalCarControl>();
  // Only the id is stored here; NormalCarItem::Init later turns it into coins.
  root.AddComponent<NormalCarItem>()->id = id;
  GameObject* body = GameObject::Create("Body", &root);
  // With a height of 1.4 and its centre at 0.8, the body reaches from 0.1 to 1.5 above the road.
  body->GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
  auto material = engine::Material::Create(root.Name());
  material->SetMainColor(paint);
  body->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({2.0f, 1.4f, 4.0f}), std::move(material));
  car.carTransform = body;
}

// The prefix must match the pool's name, PropControl::kItemPoolName: "CoinSmall" is registered as
// "ItemPool/CoinSmall".
void Register(std::string_view name, engine::TemplateFactory factory) {
  engine::Templates::Register("ItemPool/" + std::string(name), std::move(factory));
}

}  // namespace

void RegisterPickupTemplates() {
  const Look coin{engine::Mesh::Sphere(1.0f), Color(1.0f, 0.85f, 0.1f), {1.5f, 1.5f, 1.5f}};
  const Look bigCoin{engine::Mesh::Sphere(1.6f), Color(1.0f, 0.7f, 0.0f), {2.0f, 2.0f, 2.0f}};
  const Look box{engine::Mesh::Box({1.6f, 1.6f, 1.6f}), Color(0.3f, 0.6f, 1.0f), {2.0f, 2.0f, 2.0f}};
  const Look fixed{engine::Mesh::Box({1.6f, 1.6f, 1.6f}), Color(1.0f, 0.3f, 0.3f), {2.0f, 2.0f, 2.0f}};
  const Look egg{engine::Mesh::Sphere(1.2f), Color(0.9f, 0.4f, 0.9f), {1.5f, 1.5f, 1.5f}};
  const Look pad{engine::Mesh::Box({4.0f, 0.1f, 4.0f}), Color(0.2f, 1.0f, 0.4f), {4.0f, 1.0f, 4.0f}};
  const Look gift{engine::Mesh::Box({2.0f, 2.0f, 2.0f}), Color(1.0f, 0.5f, 0.7f), {2.5f, 2.5f, 2.5f}};
  // The look is captured by value, here and in the factories below, because these locals are gone
  // once the function returns while the factories are kept.
  Register("CoinSmall", [coin](GameObject& root) {
    auto* item = Pickup<CoinProp>(root, coin);
    item->id = kSmallCoinId;
    item->coinType = CoinProp::CoinType::Small;
  });
  Register("CoinBig", [bigCoin](GameObject& root) {
    auto* item = Pickup<CoinProp>(root, bigCoin);
    item->id = kBigCoinId;
    item->coinType = CoinProp::CoinType::Big;
  });
  Register("RandomProp", [box](GameObject& root) { Pickup<RandomProp>(root, box); });
  Register("CommonProp", [fixed](GameObject& root) { Pickup<CommonProp>(root, fixed); });
  Register("ColorEgg", [egg](GameObject& root) { Pickup<ColorEggProp>(root, egg); });
  Register("SpeedUpProp", [pad](GameObject& root) { Pickup<SpeedUpProp>(root, pad); });
  Register("LiBao", [gift](GameObject& root) { Pickup<LiBaoProp>(root, gift); });
  // Invisible, across the whole road.
  Register("GuideItem", [](GameObject& root) {
    root.AddComponent<GuideItem>();
    GameObject* collider = GameObject::Create("Collider", &root);
    collider->SetTag(kItemTag);
    collider->AddComponent<engine::BoxCollider>(Vector3{0.0f, 1.5f, 0.0f}, Vector3{36.0f, 3.0f, 2.0f})
        ->SetTrigger(true);
  });
  for (size_t i = 0; i < kTrafficCarTemplateNames.size(); ++i) {
    const bool npc = kTrafficCarTemplateNames[i].starts_with("NormalNPCCar");
    // The shade runs from 0.3 to 0.7 and starts again every five names: NormalCar1 (i = 0) gets
    // 0.3 and a red paint, NormalCar5 (i = 4) gets 0.7, and NormalNPCCar1 (i = 5) is back at 0.3
    // with a blue one.
    const float shade = 0.3f + 0.1f * static_cast<float>(i % 5);
    const Color paint = npc ? Color(shade, shade, 0.8f) : Color(0.8f, shade, shade);
    // The NPC cars use row 23, the same as the big coin, and the others row 15.
    const int id = npc ? kTrafficNpcCarId : kTrafficCarId;
    Register(kTrafficCarTemplateNames[i],
             [id, paint](GameObject& root) { BuildTrafficCar(root, id, paint); });
  }
  engine::Templates::Register(std::string("DropItemPool/") + DropItemManage::kDropCoinItemName,
                              [](GameObject& root) {
                                root.AddComponent<engine::UISprite>()->SetSpriteName("coin");
                                GameObject* text = GameObject::Create("Text", &root);
                                text->AddComponent<engine::UILabel>();
                                root.AddComponent<DropCoinItem>()->coutText = text;
                              });
  engine::Templates::Register(std::string("DropItemPool/") + DropItemManage::kShowLabelName,
                              [](GameObject& root) { root.AddComponent<engine::UILabel>(); });
}

}  // namespace game
