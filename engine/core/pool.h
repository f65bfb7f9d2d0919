// Object pools: a named pool ("ItemPool") spawns objects from templates and
// takes them back hidden to spawn them again, so that frequent objects are
// built once. PoolManager::Pools(name) finds or makes the pool of that name.
//
// Contract:
// - Spawn(name, parent) looks up the template "<pool>/<name>", then "<name>";
//   neither registered is a ResourceError naming both. It reuses a returned
//   object of that template when there is one (its local position, rotation
//   and scale reset to the template's), attaches it to parent (or the pool's
//   root object) keeping its local values, and activates it.
// - Despawn deactivates the object and puts it back under the pool's root.
//   An object this pool did not spawn, or one already returned, is refused
//   (false, with a log line for a stranger) and left as it is.
// - The root is the active root object named like the pool when the scene has
//   one, else a new one. It belongs to the scene: a scene load destroys it and
//   every object under it, and the pool starts afresh.
// - Warm spawns and despawns (an object is waiting) allocate no memory in the
//   pool itself; OnEnable/OnDisable of the object's components still run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Transform;

class SpawnPool {
 public:
  explicit SpawnPool(std::string name);
  SpawnPool(const SpawnPool&) = delete;
  SpawnPool& operator=(const SpawnPool&) = delete;
  ~SpawnPool();

  const std::string& Name() const { return name_; }

  GameObject* Spawn(std::string_view templateName, Transform* parent = nullptr);
  GameObject* Spawn(std::string_view templateName, GameObject* parent);
  GameObject* Spawn(std::string_view templateName, std::nullptr_t) {
    return Spawn(templateName, static_cast<Transform*>(nullptr));
  }
  bool Despawn(GameObject* object);
  void DespawnAll();
  bool IsSpawned(const GameObject* object) const;

  // Builds count objects of the template now, returned and waiting.
  void Preload(std::string_view templateName, int count);
  int SpawnedCount() const;
  int WaitingCount(std::string_view templateName) const;

  GameObject& Root();

  // Forgets every object (World::Reset; the objects are gone by then).
  void Clear();

 private:
  struct Entry {
    Ref<GameObject> object;
    int32_t kind = -1;
    bool spawned = false;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale;
  };
  struct Kind {
    std::string path;
    std::vector<int32_t> waiting;  // capacity kept at the number of entries
    int32_t entries = 0;
  };

  int32_t KindOf(std::string_view templateName);
  GameObject* Build(int32_t kind, Transform* parent);
  void Prune();
  bool IsOwn(const GameObject* object) const;

  std::string name_;
  Ref<GameObject> root_;
  std::vector<Entry> entries_;
  std::vector<Kind> kinds_;
  std::map<std::string, int32_t, std::less<>> kindByName_;
};

class PoolManager {
 public:
  // The pool of that name, made on first use; the reference stays valid for
  // the whole process (World::Reset empties pools but keeps them).
  static SpawnPool& Pools(std::string_view name);
  static bool HasPool(std::string_view name);
};

}  // namespace engine
