/*
 * Hands out game objects built from templates and takes them back for reuse, through pools kept by
 * name in one process-wide map. A pool records its objects in entries_ and, per template, a Kind
 * whose waiting list stacks the entry indexes free for reuse. Spawn pops that list or falls back
 * to Build, and Despawn pushes the index back. An object carries its own entry index in
 * poolEntry_, so code that moves entries must rewrite both those indexes and the waiting lists, as
 * Prune does.
 */
#include "engine/core/pool.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<SpawnPool>, std::less<>>& AllPools() {
  static std::map<std::string, std::unique_ptr<SpawnPool>, std::less<>> pools;
  return pools;
}

}  // namespace

SpawnPool::SpawnPool(std::string name) : name_(std::move(name)) {}

SpawnPool::~SpawnPool() = default;

GameObject& SpawnPool::Root() {
  if (GameObject* root = root_.Get(); root && !root->IsDestroying()) return *root;
  // The old root went with its scene, and the objects under it; forget them.
  Prune();
  GameObject* found = GameObject::Find("/" + name_);
  root_ = found ? found : GameObject::Create(name_);
  return *root_.Get();
}

// Closes the gaps left by destroyed objects and renumbers the rest: with entries 0, 1, 2 and 1
// gone, the object at 2 moves to 1. The waiting lists hold the old numbers, so they are rebuilt
// from scratch. Kinds stay in place, which keeps each entry's kind index valid.
void SpawnPool::Prune() {
  std::vector<Entry> kept;
  for (Entry& entry : entries_) {
    GameObject* object = entry.object.Get();
    if (!object || object->IsDestroying()) continue;
    object->poolEntry_ = static_cast<int32_t>(kept.size());
    kept.push_back(entry);
  }
  entries_ = std::move(kept);
  for (Kind& kind : kinds_) {
    kind.waiting.clear();
    kind.entries = 0;
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    Kind& kind = kinds_[static_cast<size_t>(entries_[i].kind)];
    ++kind.entries;
    if (!entries_[i].spawned) kind.waiting.push_back(static_cast<int32_t>(i));
  }
  for (Kind& kind : kinds_) kind.waiting.reserve(static_cast<size_t>(kind.entries));
}

// The chosen path is cached under the short name, so a scoped template registered later is not
// picked up until Clear. An unknown name throws before anything is added.
int32_t SpawnPool::KindOf(std::string_view templateName) {
  if (auto it = kindByName_.find(templateName); it != kindByName_.end()) return it->second;
  const std::string scoped = fmt::format("{}/{}", name_, templateName);
  std::string path;
  if (Templates::Has(scoped)) {
    path = scoped;
  } else if (Templates::Has(templateName)) {
    path = std::string(templateName);
  } else {
    throw ResourceError(fmt::format("Pool \"{}\" has no template \"{}\" (no \"{}\" nor \"{}\")", name_,
                                    templateName, scoped, templateName));
  }
  const auto kind = static_cast<int32_t>(kinds_.size());
  kinds_.push_back({std::move(path), {}, 0});
  kindByName_.emplace(std::string(templateName), kind);
  return kind;
}

// Leaves the entry unspawned and on no waiting list; the caller must do one or the other.
GameObject* SpawnPool::Build(int32_t kind, Transform* parent) {
  // A copy: the new object's Awake may spawn from this pool and grow kinds_.
  const std::string path = kinds_[static_cast<size_t>(kind)].path;
  GameObject* object = Templates::Instantiate(path, parent);
  Entry entry;
  entry.object = object;
  entry.kind = kind;
  const Transform& t = object->GetTransform();
  entry.localPosition = t.LocalPosition();
  entry.localRotation = t.LocalRotation();
  entry.localScale = t.LocalScale();
  object->pool_ = this;
  // Taken after Instantiate, since spawns nested in it may have appended entries of their own.
  object->poolEntry_ = static_cast<int32_t>(entries_.size());
  entries_.push_back(entry);
  // Room for every object of the kind: despawning never has to grow the list.
  Kind& slot = kinds_[static_cast<size_t>(kind)];
  slot.waiting.reserve(static_cast<size_t>(++slot.entries));
  return object;
}

GameObject* SpawnPool::Spawn(std::string_view templateName, Transform* parent) {
  Transform& home = parent ? *parent : Root().GetTransform();
  const int32_t kind = KindOf(templateName);
  auto& waiting = kinds_[static_cast<size_t>(kind)].waiting;
  while (!waiting.empty()) {
    // The object returned last goes out first.
    const int32_t index = waiting.back();
    waiting.pop_back();
    Entry& entry = entries_[static_cast<size_t>(index)];
    GameObject* object = entry.object.Get();
    if (!object || object->IsDestroying()) continue;  // destroyed while waiting
    Transform& t = object->GetTransform();
    t.SetLocalPosition(entry.localPosition);
    t.SetLocalRotation(entry.localRotation);
    t.SetLocalScale(entry.localScale);
    t.SetParent(&home, false);
    // Set before activation, so that code run by OnEnable already sees the object as spawned;
    // entry is not touched afterwards, as a nested spawn could move entries_.
    entry.spawned = true;
    object->SetActive(true);
    return object;
  }
  GameObject* object = Build(kind, &home);
  // Build appends its entry as its last addition to entries_, so the new object is at the back.
  entries_.back().spawned = true;
  object->SetActive(true);
  return object;
}

GameObject* SpawnPool::Spawn(std::string_view templateName, GameObject* parent) {
  return Spawn(templateName, parent ? &parent->GetTransform() : nullptr);
}

bool SpawnPool::IsSpawned(const GameObject* object) const {
  return object && IsOwn(object) && entries_[static_cast<size_t>(object->poolEntry_)].spawned;
}

bool SpawnPool::Despawn(GameObject* object) {
  if (!object) return false;
  if (!IsOwn(object)) {
    Log("Pool \"{}\": \"{}\" was not spawned by it; left alone", name_, object->Name());
    return false;
  }
  if (!entries_[static_cast<size_t>(object->poolEntry_)].spawned) return false;
  // First, as it may rebuild the entries when the old root has gone.
  Transform& home = Root().GetTransform();
  // Read only now, because a Prune inside Root may have renumbered the object.
  const auto index = static_cast<size_t>(object->poolEntry_);
  Entry& entry = entries_[index];
  entry.spawned = false;
  kinds_[static_cast<size_t>(entry.kind)].waiting.push_back(object->poolEntry_);
  object->SetActive(false);
  object->GetTransform().SetParent(&home, false);
  return true;
}

// The index alone proves nothing: after Clear an object still carries its old pool_ and
// poolEntry_, and the range check and the handle comparison reject it. The object must not be
// null; both callers test that first.
bool SpawnPool::IsOwn(const GameObject* object) const {
  const auto index = static_cast<size_t>(object->poolEntry_);
  return object->pool_ == this && index < entries_.size() && entries_[index].object.Get() == object;
}

int SpawnPool::SpawnedCount() const {
  int count = 0;
  for (const Entry& entry : entries_) {
    if (entry.spawned && entry.object) ++count;
  }
  return count;
}

void SpawnPool::DespawnAll() {
  // Goes by index because Despawn can replace the whole vector through Root and Prune, which would
  // leave an iterator dangling.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (GameObject* object = entries_[i].object.Get(); object && entries_[i].spawned) Despawn(object);
  }
}

// Adds count objects on top of those already waiting. A count of zero builds none, but still
// resolves the template and the root.
void SpawnPool::Preload(std::string_view templateName, int count) {
  const int32_t kind = KindOf(templateName);
  Transform& home = Root().GetTransform();
  for (int i = 0; i < count; ++i) {
    GameObject* object = Build(kind, &home);
    object->SetActive(false);
    // The kind is looked up afresh each round, since Build can grow kinds_ and move its elements.
    kinds_[static_cast<size_t>(kind)].waiting.push_back(object->poolEntry_);
  }
}

// Does not go through KindOf, so an unknown name gives 0 instead of an error. Objects destroyed
// while waiting stay listed until Spawn or Prune drops them, hence the check on the handle.
int SpawnPool::WaitingCount(std::string_view templateName) const {
  const auto it = kindByName_.find(templateName);
  if (it == kindByName_.end()) return 0;
  int count = 0;
  for (int32_t index : kinds_[static_cast<size_t>(it->second)].waiting) {
    if (entries_[static_cast<size_t>(index)].object) ++count;
  }
  return count;
}

// Entries, kinds and names refer to each other by index, so they are emptied together. No object
// is destroyed here.
void SpawnPool::Clear() {
  entries_.clear();
  kinds_.clear();
  kindByName_.clear();
  root_.Reset();
}

SpawnPool& PoolManager::Pools(std::string_view name) {
  auto& pools = AllPools();
  if (auto it = pools.find(name); it != pools.end()) return *it->second;
  auto pool = std::make_unique<SpawnPool>(std::string(name));
  // Taken before the move empties the pointer; the pool itself stays at the same address.
  SpawnPool& result = *pool;
  pools.emplace(std::string(name), std::move(pool));
  return result;
}

bool PoolManager::HasPool(std::string_view name) {
  return AllPools().contains(name);
}

void ResetPools() {
  for (auto& [name, pool] : AllPools()) pool->Clear();
}

}  // namespace engine
