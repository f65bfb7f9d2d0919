#include "engine/physics/pair_grid_broadphase.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {
namespace {

// Bullet's stage lists: a proxy goes to the front of the list of its stage.
void PushFront(btDbvtProxy* proxy, btDbvtProxy*& list) {
  proxy->links[0] = nullptr;
  proxy->links[1] = list;
  if (list) list->links[0] = proxy;
  list = proxy;
}

void Unlink(btDbvtProxy* proxy, btDbvtProxy*& list) {
  if (proxy->links[0]) {
    proxy->links[0]->links[1] = proxy->links[1];
  } else {
    list = proxy->links[1];
  }
  if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

// Hands each pair of overlapping leaves to the pair cache, as Bullet's walk does.
struct TreeCollider : btDbvt::ICollide {
  explicit TreeCollider(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                               static_cast<btDbvtProxy*>(b->data));
    ++broadphase.m_newpairs;
  }
  btDbvtBroadphase& broadphase;
};

}  // namespace

PairGridBroadphase::PairGridBroadphase() {
  // Moved bounds are matched against the others once per step, all together,
  // rather than one by one as each is moved.
  m_deferedcollide = true;
}

// The cell of a coordinate within kReach: a division by a power of two is
// exact, so a greater coordinate never falls in a lower cell.
int PairGridBroadphase::CellOf(float coordinate) {
  const float scaled = coordinate / kCellSize;
  const int cell = static_cast<int>(scaled);  // towards zero
  return scaled < static_cast<float>(cell) ? cell - 1 : cell;
}

bool PairGridBroadphase::CellsOf(const btDbvtVolume& volume, Cells& cells) {
  const btVector3& low = volume.Mins();
  const btVector3& high = volume.Maxs();
  // Not a NaN, not turned inside out, not too far out.
  if (!(low.x() >= -kReach && low.x() <= high.x() && high.x() <= kReach && low.z() >= -kReach &&
        low.z() <= high.z() && high.z() <= kReach)) {
    return false;
  }
  cells.x0 = CellOf(low.x());
  cells.z0 = CellOf(low.z());
  cells.x1 = CellOf(high.x());
  cells.z1 = CellOf(high.z());
  return cells.x1 - cells.x0 < kMaxSpan && cells.z1 - cells.z0 < kMaxSpan;
}

std::vector<PairGridBroadphase::Resting>& PairGridBroadphase::Grid::Bucket(int x, int z) {
  const auto wrap = [](int cell) { return static_cast<size_t>(cell & (kBuckets - 1)); };
  return buckets[wrap(x) * kBuckets + wrap(z)];
}

void PairGridBroadphase::EnterGrid(btDbvtProxy* proxy) {
  std::unique_ptr<Grid>& slot = grids_[static_cast<size_t>(KindOf(proxy))];
  if (!slot) slot = std::make_unique<Grid>();
  Grid& grid = *slot;
  if (grid.count++ == 0) restingKinds_ |= 1u << KindOf(proxy);
  const btDbvtVolume& volume = proxy->leaf->volume;
  Cells cells;
  if (!CellsOf(volume, cells)) {
    grid.outsized.push_back(proxy);
    return;
  }
  const Resting entry{
      volume.Mins().x(), volume.Mins().z(), volume.Maxs().x(), volume.Maxs().z(), cells.x0, cells.z0, proxy};
  for (int x = cells.x0; x <= cells.x1; ++x) {
    for (int z = cells.z0; z <= cells.z1; ++z) grid.Bucket(x, z).push_back(entry);
  }
}

// A resting leaf keeps its bounds and kind until it leaves the resting set,
// so they still name the grid and cells it was entered in. Should its kind
// have changed all the same, the other grids are searched too, so that none
// keeps a proxy that is gone.
void PairGridBroadphase::LeaveGrid(btDbvtProxy* proxy) {
  const int kind = KindOf(proxy);
  if (LeaveGrid(kind, proxy)) return;
  for (int other = 0; other < ProxyKinds::kCount; ++other) {
    if (other != kind && LeaveGrid(other, proxy)) return;
  }
}

bool PairGridBroadphase::LeaveGrid(int kind, btDbvtProxy* proxy) {
  Grid* grid = grids_[static_cast<size_t>(kind)].get();
  if (!grid) return false;
  bool found = false;
  Cells cells;
  if (!CellsOf(proxy->leaf->volume, cells)) {
    found = std::erase(grid->outsized, proxy) > 0;
  } else {
    for (int x = cells.x0; x <= cells.x1; ++x) {
      for (int z = cells.z0; z <= cells.z1; ++z) {
        std::vector<Resting>& bucket = grid->Bucket(x, z);
        const auto at =
            std::find_if(bucket.begin(), bucket.end(), [&](const Resting& r) { return r.proxy == proxy; });
        if (at == bucket.end()) continue;
        *at = bucket.back();
        bucket.pop_back();
        found = true;
      }
    }
  }
  if (found && --grid->count == 0) restingKinds_ &= ~(1u << kind);
  return found;
}

void PairGridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher) {
  // Bullet moves a resting proxy that is boxed again into the moving set.
  auto* own = static_cast<btDbvtProxy*>(proxy);
  if (own->stage == STAGECOUNT) LeaveGrid(own);
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void PairGridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto* own = static_cast<btDbvtProxy*>(proxy);
  if (own->stage == STAGECOUNT) LeaveGrid(own);
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void PairGridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  Collide(dispatcher);
  performDeferredRemoval(dispatcher);
}

// Bullet's collide, step for step, with the search for overlapping leaves done
// by FindPairsByGrid where it can be.
void PairGridBroadphase::Collide(btDispatcher* dispatcher) {
  // Some rebalancing of the trees.
  m_sets[DYNAMIC_SET].optimizeIncremental(1 + (m_sets[DYNAMIC_SET].m_leaves * m_dupdates) / 100);
  if (m_fixedleft) {
    const int count = 1 + (m_sets[FIXED_SET].m_leaves * m_fupdates) / 100;
    m_sets[FIXED_SET].optimizeIncremental(count);
    m_fixedleft = std::max(0, m_fixedleft - count);
  }
  // The proxies not moved for STAGECOUNT steps come to rest, with their exact bounds.
  m_stageCurrent = (m_stageCurrent + 1) % STAGECOUNT;
  if (btDbvtProxy* current = m_stageRoots[m_stageCurrent]) {
    do {
      btDbvtProxy* next = current->links[1];
      Unlink(current, m_stageRoots[current->stage]);
      PushFront(current, m_stageRoots[STAGECOUNT]);
      m_sets[DYNAMIC_SET].remove(current->leaf);
      ATTRIBUTE_ALIGNED16(btDbvtVolume)
      bounds = btDbvtVolume::FromMM(current->m_aabbMin, current->m_aabbMax);
      current->leaf = m_sets[FIXED_SET].insert(bounds, current);
      current->stage = STAGECOUNT;
      EnterGrid(current);
      current = next;
    } while (current);
    m_fixedleft = m_sets[FIXED_SET].m_leaves;
    m_needcleanup = true;
  }
  if (!FindPairsByGrid()) WalkTrees();
  // A share of the cached pairs (at least as many as the leaf pairs found),
  // taken in turn, are dropped once their leaves no longer overlap.
  if (m_needcleanup) {
    btBroadphasePairArray& pairs = m_paircache->getOverlappingPairArray();
    if (pairs.size() > 0) {
      int checks = std::min(pairs.size(), std::max(m_newpairs, (pairs.size() * m_cupdates) / 100));
      for (int i = 0; i < checks; ++i) {
        btBroadphasePair& pair = pairs[(m_cid + i) % pairs.size()];
        auto* a = static_cast<btDbvtProxy*>(pair.m_pProxy0);
        auto* b = static_cast<btDbvtProxy*>(pair.m_pProxy1);
        if (!Intersect(a->leaf->volume, b->leaf->volume)) {
          m_paircache->removeOverlappingPair(a, b, dispatcher);
          --checks;
          --i;
        }
      }
      m_cid = pairs.size() > 0 ? (m_cid + checks) % pairs.size() : 0;
    }
  }
  ++m_pid;
  m_newpairs = 1;
  m_needcleanup = false;
  m_updates_ratio = m_updates_call > 0
                        ? static_cast<btScalar>(m_updates_done) / static_cast<btScalar>(m_updates_call)
                        : btScalar(0);
  m_updates_done /= 2;
  m_updates_call /= 2;
}

void PairGridBroadphase::WalkTrees() {
  ++treeWalks_;
  TreeCollider collider(*this);
  m_sets[DYNAMIC_SET].collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, m_sets[FIXED_SET].m_root,
                                               collider);
  m_sets[DYNAMIC_SET].collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, m_sets[DYNAMIC_SET].m_root,
                                               collider);
}

bool PairGridBroadphase::Note(btDbvtProxy* a, btDbvtProxy* b) {
  ++found_;
  auto& cache = static_cast<btHashedOverlappingPairCache&>(*m_paircache);
  if (!cache.needsBroadphaseCollision(a, b) || cache.findPair(a, b)) return true;
  if (freshA_) return false;
  freshA_ = a;
  freshB_ = b;
  return true;
}

// Pairs of kinds the filter never pairs never enter the cache, so only the
// count needs them: the clean-up checks as many cached pairs as there are
// leaf pairs found (or a tenth of the cache, if more), but never more than
// the cache holds. While the other pairs alone are as many as the cached
// ones, the rest change nothing.
bool PairGridBroadphase::FindPairsByGrid() {
  moving_.clear();
  // The kinds each kind pairs with, asked once per kind.
  std::array<uint32_t, ProxyKinds::kCount> paired{};
  uint32_t asked = 0;
  for (int stage = 0; stage < STAGECOUNT; ++stage) {
    for (btDbvtProxy* proxy = m_stageRoots[stage]; proxy; proxy = proxy->links[1]) {
      const int kind = KindOf(proxy);
      if (!((asked >> kind) & 1u)) {
        paired[static_cast<size_t>(kind)] = kinds_ ? kinds_->PairedKinds(kind) : ~0u;
        asked |= 1u << kind;
      }
      moving_.push_back({proxy->leaf->volume, proxy, kind, paired[static_cast<size_t>(kind)]});
    }
  }
  if (moving_.size() > kMaxMoving) return false;
  // Sorted by where they begin along x, each moving leaf need only be tested
  // against the ones that begin before it ends.
  for (const Moving& m : moving_) {
    if (!std::isfinite(m.volume.Mins().x()) || !std::isfinite(m.volume.Maxs().x())) return false;
  }
  std::sort(moving_.begin(), moving_.end(),
            [](const Moving& a, const Moving& b) { return a.volume.Mins().x() < b.volume.Mins().x(); });
  if (!Search(false)) return false;
  const int cached = m_paircache->getNumOverlappingPairs() + (freshA_ ? 1 : 0);
  if (1 + found_ < cached) {
    ++allKindSearches_;
    if (!Search(true)) return false;
  }
  if (freshA_) m_paircache->addOverlappingPair(freshA_, freshB_);
  m_newpairs += found_;
  return true;
}

// Every moving leaf against the moving leaves after it that begin before it
// ends, and against the resting leaves in the cells it covers. A pair of leaves that share several
// cells is counted in one: the cell of the corner where both begin.
bool PairGridBroadphase::Search(bool allKinds) {
  found_ = 0;
  freshA_ = nullptr;
  freshB_ = nullptr;
  for (size_t i = 0; i < moving_.size(); ++i) {
    btDbvtProxy* a = moving_[i].proxy;
    const btDbvtVolume& volume = moving_[i].volume;
    const uint32_t paired = allKinds ? ~0u : moving_[i].paired;
    for (size_t j = i + 1; j < moving_.size() && moving_[j].volume.Mins().x() <= volume.Maxs().x(); ++j) {
      const Moving& b = moving_[j];
      if (((paired >> b.kind) & 1u) && Intersect(volume, b.volume) && !Note(a, b.proxy)) return false;
    }
    Cells cells;
    if (!CellsOf(volume, cells)) {
      for (btDbvtProxy* b = m_stageRoots[STAGECOUNT]; b; b = b->links[1]) {
        if (((paired >> KindOf(b)) & 1u) && Intersect(volume, b->leaf->volume) && !Note(a, b)) return false;
      }
      continue;
    }
    const float minX = volume.Mins().x();
    const float minZ = volume.Mins().z();
    const float maxX = volume.Maxs().x();
    const float maxZ = volume.Maxs().z();
    for (uint32_t kinds = paired & restingKinds_; kinds != 0; kinds &= kinds - 1) {
      Grid& grid = *grids_[static_cast<size_t>(std::countr_zero(kinds))];
      for (int x = cells.x0; x <= cells.x1; ++x) {
        for (int z = cells.z0; z <= cells.z1; ++z) {
          for (const Resting& r : grid.Bucket(x, z)) {
            if (r.minX > maxX || r.maxX < minX || r.minZ > maxZ || r.maxZ < minZ) continue;
            if (std::max(cells.x0, r.cellX) != x || std::max(cells.z0, r.cellZ) != z) continue;
            if (Intersect(volume, r.proxy->leaf->volume) && !Note(a, r.proxy)) return false;
          }
        }
      }
      for (btDbvtProxy* b : grid.outsized) {
        if (Intersect(volume, b->leaf->volume) && !Note(a, b)) return false;
      }
    }
  }
  return true;
}

}  // namespace engine
