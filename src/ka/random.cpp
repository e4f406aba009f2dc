/*
 * Draws integers from one shared Mersenne Twister, built and seeded from the clock on first use.
 */
#include "ka/random.h"

#include <chrono>
#include <random>

namespace ka {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

}  // namespace

void Randomize() {
  SetRandomSeed(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void SetRandomSeed(uint32_t seed) { Generator().seed(seed); }

int32_t Random(int32_t range) {
  // The distribution requires an upper bound not below its lower one, so range - 1 must not be
  // negative.
  if (range <= 0) return 0;
  return std::uniform_int_distribution<int32_t>(0, range - 1)(Generator());
}

}  // namespace ka
