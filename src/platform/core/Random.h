#pragma once

#include <cstdint>
#include <random>

namespace lamplight {

// The one shared generator. Our own mapping from raw bits keeps a seed's sequence the
// same on every standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
  void seed(uint64_t seed) { engine_.seed(seed); }

  // An integer in [min, max); min when the range is empty.
  int range(int min, int max);
  // A real in [min, max], both ends included.
  float range(float min, float max);
  // A real in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace lamplight
