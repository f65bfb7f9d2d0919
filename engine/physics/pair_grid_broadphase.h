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
#pragma once

#include <array>
#include <cstddef>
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

  // How many steps found two or more new pairs and walked the trees (for tests).
  int TreeWalks() const { return treeWalks_; }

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
  std::vector<Resting>& Bucket(int x, int z);

  void Collide(btDispatcher* dispatcher);
  void EnterGrid(btDbvtProxy* proxy);
  void LeaveGrid(btDbvtProxy* proxy);
  // Finds the overlapping leaves as Bullet's walk would; returns false when
  // the step needs the walk itself (two or more new pairs, or many moving
  // leaves), having changed nothing.
  bool FindPairsByGrid();
  // Counts one overlapping pair; false when it is the step's second new one.
  bool Note(btDbvtProxy* a, btDbvtProxy* b);
  void WalkTrees();

  // Past this many moving leaves, testing each against the others costs more
  // than the walk.
  static constexpr size_t kMaxMoving = 32;

  std::array<std::vector<Resting>, kBuckets * kBuckets> buckets_;
  std::vector<btDbvtProxy*> outsized_;  // resting leaves outside the grid
  std::vector<btDbvtProxy*> moving_;    // this step's moving leaves
  int found_ = 0;                       // overlapping leaf pairs this step
  // The step's new pair, if any.
  btDbvtProxy* freshA_ = nullptr;
  btDbvtProxy* freshB_ = nullptr;
  int treeWalks_ = 0;
};

}  // namespace engine
