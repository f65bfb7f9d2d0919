// RaceStateHash: one number for the whole course of a race, to tell whether
// two runs of it (two CPUs, a race and its replay) went the same way bit for
// bit. It folds in, at each step it is given, every car's distance, offset,
// speeds, lap, status flags, race clock and placed transform as their exact
// bits, so a difference in the last bit of any of them at any step shows.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class CarManager;

class RaceStateHash {
 public:
  // Folds in the state of every car of the race, in the manager's order.
  void Add(const CarManager& manager);
  uint64_t Value() const { return hash_; }
  // The value as 16 hexadecimal digits.
  std::string Text() const;

 private:
  // The low Bytes bytes of bits.
  template <int Bytes>
  void AddBits(uint64_t bits);
  void AddFloat(float value);

  // FNV-1a, 64 bits: cheap per byte, and any changed byte changes the value.
  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace game
