/*
 * Holds a material list that starts out shared and becomes the renderer's own on the first call to
 * Materials(); ownsMaterials_ records which it is. Setting a new list makes it shared again, so
 * the next Materials() call copies anew.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"

namespace engine {

Renderer::Renderer(std::shared_ptr<Material> material) {
  if (material) materials_.push_back(std::move(material));
}

void Renderer::SetSharedMaterials(MaterialList materials) {
  materials_ = std::move(materials);
  ownsMaterials_ = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  MaterialList list;
  // Null gives an empty list, not a list holding null.
  if (material) list.push_back(std::move(material));
  SetSharedMaterials(std::move(list));
}

const Renderer::MaterialList& Renderer::Materials() {
  if (!ownsMaterials_) {
    for (auto& material : materials_) {
      // Replaced in place, so SharedMaterials() returns the copies from here on; null entries keep
      // their index.
      if (material) material = material->Clone();
    }
    ownsMaterials_ = true;
  }
  return materials_;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  const MaterialList& list = Materials();
  return list.empty() ? nullptr : list.front();
}

MeshRenderer::MeshRenderer(Mesh mesh, std::shared_ptr<Material> material)
    : Renderer(std::move(material)), mesh_(std::move(mesh)) {}

SkinnedMeshRenderer::SkinnedMeshRenderer(Mesh mesh, std::shared_ptr<Material> material)
    : Renderer(std::move(material)), mesh_(std::move(mesh)) {}

}  // namespace engine
