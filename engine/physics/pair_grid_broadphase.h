// Physics-internal: Bullet's two-tree broadphase with a cheaper search for
// the step's overlapping bounds.
//
// Bullet keeps the proxies moved in the last two steps in one tree (the
// moving set) and the others in a second tree (the resting set). Each step it
// walks the moving tree against both trees, hands every pair of overlapping
// leaves to the pair cache, counts them (the count sets how many cached pairs
// it checks for separation), and drops pairs whose leaves no longer overlap.
//
// In a race a dozen proxies move among a hundred resting ones, and nearly
// every pair the walk finds is already cached or turned away by the filter.
// This broadphase finds the same pairs through a grid of the resting set's
// leaves (and by testing the few moving leaves against each other), and adds
// the one new pair directly. When a step brings two or more new pairs, their
// order in the cache is the order Bullet's walk would add them in, so that
// step walks the trees as Bullet does. Everything else (the trees, their
// upkeep, the stages, the clean-up of separated pairs) is Bullet's own, step
// for step: the pair cache, and so the contacts and the solver, end up exactly
// as with Bullet's broadphase.
//
// Proxies of kinds the filter never pairs (a car and the road it drives on,
// on layers that do not collide) need not be matched at all, as long as the
// pairs that are counted already cover the clean-up: such pairs are looked
// for only on the steps where the count of the others falls short of the
// cached pairs. The resting leaves are kept in one grid per kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

class PairGridBroadphase final : public btDbvtBroadphase {
 public:
  PairGridBroadphase();

  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // Sorts proxies into kinds for the pair filter, which never pairs proxies
  // of kinds a and b unless bit b of PairedKinds(a) is set (and bit a of
  // PairedKinds(b)). A proxy's kind must hold for as long as it exists.
  struct ProxyKinds {
    static constexpr int kCount = 32;
    virtual ~ProxyKinds() = default;
    virtual int KindOf(const btBroadphaseProxy& proxy) const = 0;  // 0..kCount-1
    virtual uint32_t PairedKinds(int kind) const = 0;
  };
  // Set before the first proxy enters. Without it, every proxy is of one kind.
  void SetProxyKinds(const ProxyKinds* kinds) { kinds_ = kinds; }

  // How the steps so far found their pairs (for tests): by walking the trees
  // (two or more new pairs), and by also matching kinds the filter never pairs.
  int TreeWalks() const { return treeWalks_; }
  int AllKindSearches() const { return allKindSearches_; }

 private:
  // A resting leaf in the grid: its bounds across the ground (x and z) and the
  // first cell it covers.
  struct Resting {
    float minX, minZ, maxX, maxZ;
    int cellX, cellZ;
    btDbvtProxy* proxy;
  };
  // Cells of kCellSize metres square, laid onto kBuckets x kBuckets buckets
  // (cells kBuckets apart share a bucket). A leaf over more than kMaxSpan
  // cells in either direction, or with bounds past kReach, is tested against
  // every moving leaf instead.
  static constexpr float kCellSize = 32.0f;
  static constexpr int kBuckets = 32;
  static constexpr int kMaxSpan = 16;
  static constexpr float kReach = 1.0e6f;

  struct Cells {
    int x0, z0, x1, z1;
  };
  static int CellOf(float coordinate);
  static bool CellsOf(const btDbvtVolume& volume, Cells& cells);
  // The resting leaves of one kind.
  struct Grid {
    std::array<std::vector<Resting>, kBuckets * kBuckets> buckets;
    std::vector<btDbvtProxy*> outsized;  // leaves outside the cells
    int count = 0;
    std::vector<Resting>& Bucket(int x, int z);
  };
  int KindOf(const btDbvtProxy* proxy) const {
    const int kind = kinds_ ? kinds_->KindOf(*proxy) : 0;
    return kind >= 0 && kind < ProxyKinds::kCount ? kind : 0;
  }

  void Collide(btDispatcher* dispatcher);
  void EnterGrid(btDbvtProxy* proxy);
  void LeaveGrid(btDbvtProxy* proxy);
  bool LeaveGrid(int kind, btDbvtProxy* proxy);  // whether it was in that kind's grid
  // Finds the overlapping leaves as Bullet's walk would; returns false when
  // the step needs the walk itself (two or more new pairs, or many moving
  // leaves), having changed nothing.
  bool FindPairsByGrid();
  // Finds and counts the pairs of overlapping leaves with at least one
  // moving one, of all kinds or only of kinds the filter may pair; false at
  // the step's second new pair.
  bool Search(bool allKinds);
  // Counts one overlapping pair; false when it is the step's second new one.
  bool Note(btDbvtProxy* a, btDbvtProxy* b);
  void WalkTrees();

  // Past this many moving leaves, testing each against the others costs more
  // than the walk.
  static constexpr size_t kMaxMoving = 32;

  struct Moving {
    btDbvtVolume volume;  // its leaf's
    btDbvtProxy* proxy;
    int kind;
    uint32_t paired;  // the kinds the filter may pair it with
  };

  const ProxyKinds* kinds_ = nullptr;
  std::array<std::unique_ptr<Grid>, ProxyKinds::kCount> grids_;  // by kind, made when first needed
  uint32_t restingKinds_ = 0;                                    // the kinds with leaves in their grid
  std::vector<Moving> moving_;                                   // this step's moving leaves
  int found_ = 0;                                                // overlapping leaf pairs counted this step
  // The step's new pair, if any.
  btDbvtProxy* freshA_ = nullptr;
  btDbvtProxy* freshB_ = nullptr;
  int treeWalks_ = 0;
  int allKindSearches_ = 0;
};

}  // namespace engine
