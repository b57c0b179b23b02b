// The engine's linear congruential generator.
#include "engine/engine_random.h"

std::uint32_t random_state;

void seed_random(std::uint32_t seed) { random_state = seed; }

std::uint32_t lcg_next() {
  random_state = random_state * 1664525u + 65537u;
  return random_state;
}
