// Renderers: components that make their object visible with a mesh and a list
// of materials. They hold what is drawn: the mesh, the materials and whether
// they are shown (enabled and active).
//
// Contract: SharedMaterials are shared with every renderer that was given
// them; Materials() replaces them, on first call, by this renderer's own
// copies, so changing those changes this renderer alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class GameObject;

class Renderer : public Component {
 public:
  using MaterialList = std::vector<std::shared_ptr<Material>>;

  const MaterialList& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(MaterialList materials);
  // The first material, or null.
  std::shared_ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own materials (copied from the shared ones on first use).
  const MaterialList& Materials();
  std::shared_ptr<Material> GetMaterial();

  // Drawn now: enabled and its object active in the hierarchy.
  bool Visible() const { return IsActiveAndEnabled(); }

 protected:
  explicit Renderer(std::shared_ptr<Material> material = nullptr);

 private:
  MaterialList materials_;
  bool ownsMaterials_ = false;
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(Mesh mesh, std::shared_ptr<Material> material = nullptr);

  const Mesh& GetMesh() const { return mesh_; }
  void SetMesh(Mesh mesh) { mesh_ = std::move(mesh); }

 private:
  Mesh mesh_;
};

// A mesh bent by a skeleton; headless, the bones are only kept for the front-end.
class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  explicit SkinnedMeshRenderer(Mesh mesh, std::shared_ptr<Material> material = nullptr);

  const Mesh& SharedMesh() const { return mesh_; }
  void SetSharedMesh(Mesh mesh) { mesh_ = std::move(mesh); }
  GameObject* RootBone() const { return rootBone_.Get(); }
  void SetRootBone(GameObject* bone) { rootBone_ = bone; }

 private:
  Mesh mesh_;
  Ref<GameObject> rootBone_;
};

}  // namespace engine
