#include "engine/physics/pair_grid_broadphase.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {
namespace {

enum class Role { Road, Item, Car };

Role RoleOf(const btBroadphaseProxy& proxy) {
  return *static_cast<const Role*>(proxy.m_clientObject);
}

// Turns away pairs of two proxies with even numbers.
struct EvenPairsApart : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return a->m_uniqueId % 2 != 0 || b->m_uniqueId % 2 != 0;
  }
};

// Keeps only pairs of a car and an item or of two cars, and says so by kinds.
struct CarsMeetItems : btOverlapFilterCallback, PairGridBroadphase::ProxyKinds {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return ((PairedKinds(KindOf(*a)) >> KindOf(*b)) & 1u) != 0;
  }
  int KindOf(const btBroadphaseProxy& proxy) const override { return static_cast<int>(RoleOf(proxy)); }
  uint32_t PairedKinds(int kind) const override {
    constexpr uint32_t kItems = 1u << static_cast<int>(Role::Item);
    constexpr uint32_t kCars = 1u << static_cast<int>(Role::Car);
    if (kind == static_cast<int>(Role::Car)) return kItems | kCars;
    return kind == static_cast<int>(Role::Item) ? kCars : 0u;
  }
};

struct Box {
  btVector3 low;
  btVector3 high;
};

// Bullet's broadphase and ours, given the same calls.
class Twins {
 public:
  // With the filter's kinds given to our broadphase, or not.
  explicit Twins(bool byKinds) {
    bullet_.m_deferedcollide = true;
    btOverlapFilterCallback* filter = byKinds ? static_cast<btOverlapFilterCallback*>(&byRole_) : &even_;
    bullet_.getOverlappingPairCache()->setOverlapFilterCallback(filter);
    grid_.getOverlappingPairCache()->setOverlapFilterCallback(filter);
    if (byKinds) grid_.SetProxyKinds(&byRole_);
  }
  // The broadphases free only their trees and pairs; the proxies are ours.
  ~Twins() {
    while (!proxies_.empty()) Remove(Count() - 1);
  }
  Twins(const Twins&) = delete;
  Twins& operator=(const Twins&) = delete;

  int Add(const Box& box, Role role) {
    void* client = const_cast<Role*>(&kRoles[static_cast<int>(role)]);
    proxies_.push_back({bullet_.createProxy(box.low, box.high, 0, client, 1, -1, nullptr),
                        grid_.createProxy(box.low, box.high, 0, client, 1, -1, nullptr)});
    return static_cast<int>(proxies_.size()) - 1;
  }
  void Move(int index, const Box& box) {
    bullet_.setAabb(proxies_[static_cast<size_t>(index)].bullet, box.low, box.high, nullptr);
    grid_.setAabb(proxies_[static_cast<size_t>(index)].grid, box.low, box.high, nullptr);
  }
  void Remove(int index) {
    bullet_.destroyProxy(proxies_[static_cast<size_t>(index)].bullet, nullptr);
    grid_.destroyProxy(proxies_[static_cast<size_t>(index)].grid, nullptr);
    proxies_.erase(proxies_.begin() + index);
  }
  int Count() const { return static_cast<int>(proxies_.size()); }

  // One step of both, then the same pairs in the same order.
  void StepAndCompare(int step) {
    bullet_.calculateOverlappingPairs(nullptr);
    grid_.calculateOverlappingPairs(nullptr);
    const btBroadphasePairArray& want = bullet_.getOverlappingPairCache()->getOverlappingPairArray();
    const btBroadphasePairArray& got = grid_.getOverlappingPairCache()->getOverlappingPairArray();
    ASSERT_EQ(got.size(), want.size()) << "step " << step;
    for (int i = 0; i < want.size(); ++i) {
      ASSERT_EQ(got[i].m_pProxy0->m_uniqueId, want[i].m_pProxy0->m_uniqueId) << "step " << step;
      ASSERT_EQ(got[i].m_pProxy1->m_uniqueId, want[i].m_pProxy1->m_uniqueId) << "step " << step;
    }
    ASSERT_EQ(grid_.m_cid, bullet_.m_cid) << "step " << step;
    ASSERT_EQ(grid_.m_sets[0].m_leaves, bullet_.m_sets[0].m_leaves) << "step " << step;
    ASSERT_EQ(grid_.m_sets[1].m_leaves, bullet_.m_sets[1].m_leaves) << "step " << step;
    pairsSeen_ += want.size();
  }

  const PairGridBroadphase& Grid() const { return grid_; }
  int PairsSeen() const { return pairsSeen_; }

 private:
  struct Proxy {
    btBroadphaseProxy* bullet;
    btBroadphaseProxy* grid;
  };
  static constexpr Role kRoles[] = {Role::Road, Role::Item, Role::Car};
  EvenPairsApart even_;
  CarsMeetItems byRole_;
  btDbvtBroadphase bullet_;
  PairGridBroadphase grid_;
  std::vector<Proxy> proxies_;
  int pairsSeen_ = 0;
};

Box Around(btVector3 centre, btVector3 half) {
  return {centre - half, centre + half};
}

// A race-like field: long road and wall pieces, small items, and cars driving
// through them, with items moved and replaced and cars sometimes set down
// elsewhere; leaves on and across cell borders, far out, and too wide for the
// grid. Once with a filter that keeps most pairs, once with one that keeps
// only cars with items and cars and tells the broadphase so.
class PairGridBroadphaseField : public ::testing::TestWithParam<bool> {};

TEST_P(PairGridBroadphaseField, FindsBulletsPairsInBulletsOrder) {
  const bool byKinds = GetParam();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
  Twins twins(byKinds);
  for (int i = 0; i < 60; ++i) {
    const btVector3 centre(between(-400, 400), 0, between(-200, 200));
    twins.Add(Around(centre, btVector3(between(5, 55), between(0, 2), between(3, 35))), Role::Road);
  }
  std::vector<int> items;
  for (int i = 0; i < 40; ++i) {
    items.push_back(twins.Add(
        Around(btVector3(between(-400, 400), 0.5f, between(-200, 200)), btVector3(1, 0.75f, 1)), Role::Item));
  }
  // Exactly on cell borders, across the origin, far out, and very wide.
  twins.Add({btVector3(-32, 0, -64), btVector3(32, 1, 0)}, Role::Item);
  twins.Add({btVector3(0, 0, 0), btVector3(0, 1, 0)}, Role::Item);
  twins.Add({btVector3(-2.0e6f, 0, -5), btVector3(-1.9e6f, 1, 5)}, Role::Item);
  twins.Add({btVector3(-3000, -1, -3000), btVector3(3000, 0, 3000)}, Role::Item);
  twins.Add({btVector3(-3000, -1, -3000), btVector3(3000, 0, 3000)}, Role::Road);
  struct Car {
    int index;
    btVector3 at;
    btVector3 velocity;
  };
  std::vector<Car> cars;
  for (int i = 0; i < 14; ++i) {
    const btVector3 at(between(-300, 300), 0.8f, between(-150, 150));
    const btVector3 velocity(between(-0.8f, 0.8f), 0, between(-0.8f, 0.8f));
    cars.push_back({twins.Add(Around(at, btVector3(2.2f, 0.8f, 1.2f)), Role::Car), at, velocity});
  }
  for (int step = 0; step < 1500; ++step) {
    for (Car& car : cars) {
      car.at += car.velocity;
      if (step % 97 == car.index % 97) {
        // Set down among the others, where several new pairs begin at once.
        const Car& other = cars[static_cast<size_t>(step) % cars.size()];
        car.at = other.at + btVector3(0.5f, 0, 0.5f);
      }
      if (std::abs(car.at.x()) > 420 || std::abs(car.at.z()) > 220) car.velocity = -car.velocity;
      twins.Move(car.index, Around(car.at, btVector3(2.2f, 0.8f, 1.2f)));
    }
    if (step % 5 == 0) {
      // An item taken and laid again elsewhere, as the spawner does.
      const int item = items[static_cast<size_t>(step / 5) % items.size()];
      twins.Move(item,
                 Around(btVector3(between(-400, 400), 0.5f, between(-200, 200)), btVector3(1, 0.75f, 1)));
    }
    if (step % 50 == 25) {
      // A car leaves the race and another enters.
      const size_t leaving = static_cast<size_t>(step / 50) % cars.size();
      const int index = cars[leaving].index;
      twins.Remove(index);
      for (Car& car : cars) car.index -= car.index > index ? 1 : 0;
      for (int& item : items) item -= item > index ? 1 : 0;
      cars[leaving].index = twins.Add(Around(cars[leaving].at, btVector3(2.2f, 0.8f, 1.2f)), Role::Car);
    }
    twins.StepAndCompare(step);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(twins.PairsSeen(), 1500);
  // Most steps use the grid, and some needed the walk.
  EXPECT_GT(twins.Grid().TreeWalks(), 0);
  EXPECT_LT(twins.Grid().TreeWalks(), 1500 / 4);
  if (byKinds) {
    // Most steps leave out the pairs the filter never keeps, some count them too.
    EXPECT_GT(twins.Grid().AllKindSearches(), 0);
    EXPECT_LT(twins.Grid().AllKindSearches(), 1500 / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Filters, PairGridBroadphaseField, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ByKinds" : "AllOneKind";
                         });

// Everything enters at once (a scene being built): more moving leaves than
// the grid takes, then they come to rest.
TEST(PairGridBroadphaseTest, ManyNewProxiesAtOnce) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> coordinate(-60.0f, 60.0f);
  Twins twins(false);
  for (int i = 0; i < 200; ++i) {
    twins.Add(Around(btVector3(coordinate(random), 0, coordinate(random)), btVector3(3, 1, 3)), Role::Car);
  }
  for (int step = 0; step < 6; ++step) {
    twins.StepAndCompare(step);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(twins.PairsSeen(), 0);
}

// Kinds that a test changes at will, every kind pairing with every other.
struct ChangingKinds : PairGridBroadphase::ProxyKinds {
  int KindOf(const btBroadphaseProxy&) const override { return kind; }
  uint32_t PairedKinds(int) const override { return ~0u; }
  int kind = 3;
};

// A resting proxy whose kind changed (which the kinds promise not to do)
// still leaves the grid when it goes: nothing meets it afterwards.
TEST(PairGridBroadphaseTest, AProxyWhoseKindChangedLeavesTheGrid) {
  ChangingKinds kinds;
  PairGridBroadphase grid;
  grid.SetProxyKinds(&kinds);
  btBroadphaseProxy* resting =
      grid.createProxy(btVector3(0, 0, 0), btVector3(2, 2, 2), 0, nullptr, 1, -1, nullptr);
  for (int step = 0; step < 3; ++step) grid.calculateOverlappingPairs(nullptr);
  ASSERT_EQ(grid.m_sets[1].m_leaves, 1);
  kinds.kind = 5;
  grid.destroyProxy(resting, nullptr);
  btBroadphaseProxy* moving =
      grid.createProxy(btVector3(1, 1, 1), btVector3(3, 3, 3), 0, nullptr, 1, -1, nullptr);
  grid.calculateOverlappingPairs(nullptr);
  EXPECT_EQ(grid.getOverlappingPairCache()->getNumOverlappingPairs(), 0);
  grid.destroyProxy(moving, nullptr);
}

}  // namespace
}  // namespace engine
