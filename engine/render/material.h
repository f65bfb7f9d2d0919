// Material: a named look shared by renderers: named colour and float
// properties read by the front-end's shaders ("_Color" is the main colour).
// Materials are shared objects; a renderer hands out its own copy on request
// (Renderer::Materials) so one object can change colour alone.
//
// Contract: reading a property the material does not have is an EngineError
// naming both (check with HasColor / HasFloat); property names are not empty.
// Version() grows with every change, for a renderer to see what is stale.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  static constexpr std::string_view kMainColor = "_Color";

  // The new material has the main colour, white.
  explicit Material(std::string name = "Material", std::string shader = "Standard");
  static std::shared_ptr<Material> Create(std::string name = "Material", std::string shader = "Standard");
  // A copy with " (Instance)" added to the name.
  std::shared_ptr<Material> Clone() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Shader() const { return shader_; }

  bool HasColor(std::string_view property) const;
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color color);
  Color MainColor() const { return GetColor(kMainColor); }
  void SetMainColor(Color color) { SetColor(kMainColor, color); }

  bool HasFloat(std::string_view property) const;
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);

  const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
  uint64_t Version() const { return version_; }

 private:
  std::string name_;
  std::string shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  uint64_t version_ = 0;
};

}  // namespace engine
