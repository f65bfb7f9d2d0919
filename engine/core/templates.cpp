/*
 * Keeps a process-wide map from path to factory and builds object trees from it. Both Instantiate
 * overloads here end in TryInstantiate, which creates the root, runs the factory between
 * BeginConstruction and EndConstruction, and hands over the parent only at the end.
 */
#include "engine/core/templates.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Built on the first call, so registering during static initialisation works in whatever order
// source files are initialised.
std::map<std::string, TemplateFactory, std::less<>>& Registry() {
  static std::map<std::string, TemplateFactory, std::less<>> registry;
  return registry;
}

}  // namespace

void Templates::Register(std::string path, TemplateFactory factory) {
  if (path.empty() || !factory) {
    throw EngineError(fmt::format("Templates::Register: \"{}\" needs a path and a factory", path));
  }
  Registry().insert_or_assign(std::move(path), std::move(factory));
}

void Templates::Unregister(std::string_view path) {
  auto& registry = Registry();
  if (auto it = registry.find(path); it != registry.end()) registry.erase(it);
}

bool Templates::Has(std::string_view path) {
  return Registry().contains(path);
}

std::vector<std::string> Templates::Paths(std::string_view prefix) {
  std::vector<std::string> paths;
  for (const auto& [path, factory] : Registry()) {
    if (path.starts_with(prefix)) paths.push_back(path);
  }
  return paths;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  GameObject* object = TryInstantiate(path, parent);
  if (!object) throw ResourceError(fmt::format("No template \"{}\"", path));
  return object;
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
  return Instantiate(path, parent ? &parent->GetTransform() : nullptr);
}

GameObject* Templates::TryInstantiate(std::string_view path, Transform* parent) {
  const auto& registry = Registry();
  const auto it = registry.find(path);
  if (it == registry.end()) return nullptr;
  // A copy: the factory may register templates itself.
  const TemplateFactory factory = it->second;
  // "Road/Loop1" names the root Loop1; a path without a slash is the name itself.
  const size_t slash = path.rfind('/');
  GameObject* root =
      GameObject::Create(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
  root->BeginConstruction();
  try {
    factory(*root);
  } catch (...) {
    // Construction is ended on failure too, with no parent, so the half-built tree is not attached
    // where the caller asked before it is destroyed.
    root->EndConstruction(nullptr);
    GameObject::Destroy(root);
    throw;
  }
  root->EndConstruction(parent);
  return root;
}

void Templates::Clear() {
  Registry().clear();
}

}  // namespace engine
