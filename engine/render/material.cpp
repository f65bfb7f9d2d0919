/*
 * Keeps a material's colours and floats in two separate maps, so one name may exist in both.
 * Writes go through Put and then raise version_, which lets a reader notice a change by comparing
 * numbers; reads go through Get, which throws for a missing name.
 */
#include "engine/render/material.h"

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

// Adds the property or overwrites it; only an empty name is refused.
template <typename T>
void Put(std::map<std::string, T, std::less<>>& properties, std::string_view property, T value) {
  if (property.empty()) throw EngineError("a material property needs a name");
  auto found = properties.find(property);
  if (found == properties.end()) {
    properties.emplace(std::string(property), value);
  } else {
    found->second = value;
  }
}

template <typename T>
T Get(const std::map<std::string, T, std::less<>>& properties, std::string_view property, const char* kind,
      const std::string& material) {
  auto found = properties.find(property);
  if (found == properties.end()) {
    throw EngineError(fmt::format("material \"{}\" has no {} property \"{}\"", material, kind, property));
  }
  return found->second;
}

}  // namespace

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {
  // Gives a new material its main colour, so reading that one before any SetColor does not throw.
  colors_.emplace(std::string(kMainColor), Color::White());
}

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
  return std::make_shared<Material>(std::move(name), std::move(shader));
}

std::shared_ptr<Material> Material::Clone() const {
  // The maps are copied by value, so later changes to the clone do not reach this material.
  auto copy = std::make_shared<Material>(*this);
  copy->name_ += " (Instance)";
  // The clone counts its own changes from zero.
  copy->version_ = 0;
  return copy;
}

bool Material::HasColor(std::string_view property) const {
  return colors_.find(property) != colors_.end();
}

Color Material::GetColor(std::string_view property) const {
  return Get(colors_, property, "colour", name_);
}

void Material::SetColor(std::string_view property, Color color) {
  Put(colors_, property, color);
  // Rises even when the value is the same, but not when Put throws.
  ++version_;
}

bool Material::HasFloat(std::string_view property) const {
  return floats_.find(property) != floats_.end();
}

float Material::GetFloat(std::string_view property) const {
  return Get(floats_, property, "float", name_);
}

void Material::SetFloat(std::string_view property, float value) {
  Put(floats_, property, value);
  ++version_;
}

}  // namespace engine
