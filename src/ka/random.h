#pragma once

#include <cstdint>

namespace ka {

// The process's one random generator, seeded from the clock at start (Randomize) and
// reseedable by tests.
void Randomize();
void SetRandomSeed(uint32_t seed);

// A uniformly distributed integer from 0 to range - 1; 0 when range is 0 or below.
int32_t Random(int32_t range);

}  // namespace ka
