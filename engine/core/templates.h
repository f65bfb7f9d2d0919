// Templates: named factories that build an object tree, looked up by
// resource path ("Road/Loop1", "UIScene/LoadingPage", "ItemPool/Coin").
// They stand in for prefabs and for resource look-up of objects; pools spawn
// through them too.
//
// Contract: Instantiate creates a root object named after the last segment of
// the path and hands it to the factory, which adds components and children.
// While the factory runs the root is inactive in the hierarchy, so Awake and
// OnEnable of everything it built run only afterwards, once the whole tree
// exists, as the tree is attached to its parent (if that is active). An
// unknown path is a ResourceError naming it; if the factory throws, the
// partial tree is destroyed at the end of the frame and the error propagates.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

using TemplateFactory = std::function<void(GameObject& root)>;

class Templates {
 public:
  // Registering a path again replaces its factory.
  static void Register(std::string path, TemplateFactory factory);
  static void Unregister(std::string_view path);
  static bool Has(std::string_view path);
  // Every registered path that starts with prefix, sorted.
  static std::vector<std::string> Paths(std::string_view prefix = {});

  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  static GameObject* Instantiate(std::string_view path, GameObject* parent);
  static GameObject* Instantiate(std::string_view path, std::nullptr_t) {
    return Instantiate(path, static_cast<Transform*>(nullptr));
  }
  // Like Instantiate, but nullptr (and nothing logged) for an unknown path.
  static GameObject* TryInstantiate(std::string_view path, Transform* parent = nullptr);

  // Forgets every template (World::ClearRegistrations calls it).
  static void Clear();
};

}  // namespace engine
