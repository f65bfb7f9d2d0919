// Named object layers, the bit masks built from them, and the matrix of which
// layers collide. There are 32 layers; five carry built-in names and the game
// names more at start-up. A mask has one bit per layer (bit i = layer i);
// physics queries and cameras filter by it. The collision matrix decides which
// colliders physics lets meet at all (contacts and trigger callbacks); queries
// do not look at it, they filter by their own mask.
// Header-only so that every library can use it without linking anything.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;

  // Names layer `index`. Throws EngineError for an index outside 0..31, an empty
  // name, a built-in layer, or a name already given to another layer (a name must
  // map back to exactly one layer). Naming a layer again with its own name is a no-op.
  static void Define(int index, std::string_view name) {
    if (index < 0 || index >= kCount) {
      throw EngineError(fmt::format("layer index {} is outside 0..{}", index, kCount - 1));
    }
    if (name.empty()) throw EngineError(fmt::format("layer {} cannot get an empty name", index));
    auto& table = Table();
    if (IsBuiltIn(index) && table[index] != name) {
      throw EngineError(fmt::format("layer {} is the built-in layer \"{}\"", index, table[index]));
    }
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != index) {
      throw EngineError(fmt::format("layer name \"{}\" already names layer {}", name, existing));
    }
    table[index] = std::string(name);
  }

  // The layer with this name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& table = Table();
    for (int i = 0; i < kCount; ++i) {
      if (table[i] == name) return i;
    }
    return -1;
  }

  // The name of layer `index`; empty for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int index) {
    if (index < 0 || index >= kCount) return {};
    return Table()[index];
  }

  // Whether colliders on layers a and b meet. Every pair of layers collides
  // until SetCollides says otherwise; false for an index outside 0..31.
  static bool Collides(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return ((Matrix().rows[a] >> b) & 1u) != 0;
  }

  // Lets colliders on layers a and b meet, or not (both ways; a may equal b).
  // Throws EngineError for an index outside 0..31.
  static void SetCollides(int a, int b, bool collide) {
    for (int index : {a, b}) {
      if (!InRange(index)) {
        throw EngineError(fmt::format("layer index {} is outside 0..{}", index, kCount - 1));
      }
    }
    CollisionMatrix& matrix = Matrix();
    if (Collides(a, b) == collide) return;
    const unsigned bitA = 1u << a;
    const unsigned bitB = 1u << b;
    matrix.rows[a] = collide ? (matrix.rows[a] | bitB) : (matrix.rows[a] & ~bitB);
    matrix.rows[b] = collide ? (matrix.rows[b] | bitA) : (matrix.rows[b] & ~bitA);
    ++matrix.version;
  }

  // Grows with every change of the collision matrix, so that physics knows
  // when the pairs it already keeps must be looked at again.
  static uint64_t CollisionVersion() { return Matrix().version; }

  // Forgets every name the game defined (the built-in names stay) and lets
  // every pair of layers collide again.
  static void RestoreDefaults() {
    Table() = Defaults();
    CollisionMatrix& matrix = Matrix();
    if (matrix.rows != CollisionMatrix::AllCollide()) {
      matrix.rows = CollisionMatrix::AllCollide();
      ++matrix.version;
    }
  }

 private:
  struct CollisionMatrix {
    static std::array<uint32_t, kCount> AllCollide() {
      std::array<uint32_t, kCount> rows{};
      rows.fill(~0u);
      return rows;
    }
    // Bit b of row a: layers a and b collide. Kept symmetric.
    std::array<uint32_t, kCount> rows = AllCollide();
    uint64_t version = 0;
  };

  static bool InRange(int index) { return index >= 0 && index < kCount; }
  static bool IsBuiltIn(int index) { return !Defaults()[index].empty(); }

  static std::array<std::string, kCount> Defaults() {
    std::array<std::string, kCount> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
  }

  static std::array<std::string, kCount>& Table() {
    static std::array<std::string, kCount> table = Defaults();
    return table;
  }

  static CollisionMatrix& Matrix() {
    static CollisionMatrix matrix;
    return matrix;
  }
};

class LayerMask {
 public:
  // The mask with the bits of the named layers. Throws EngineError naming the
  // first unknown name, so a typo does not silently filter everything out.
  static int GetMask(std::initializer_list<std::string_view> names) {
    unsigned bits = 0;
    for (std::string_view name : names) {
      const int layer = Layers::NameToLayer(name);
      if (layer < 0) throw EngineError(fmt::format("unknown layer name \"{}\"", name));
      bits |= 1u << layer;
    }
    return static_cast<int>(bits);
  }

  // The mask of one layer; 0 for an index outside 0..31.
  static int Of(int layer) {
    if (layer < 0 || layer >= Layers::kCount) return 0;
    return static_cast<int>(1u << layer);
  }

  static bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }

  static int All() { return ~0; }
  static int None() { return 0; }
};

}  // namespace engine
