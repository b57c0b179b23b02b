// The engine's own random numbers: one linear congruential generator whose
// state is process-wide (computer thread only).
#pragma once

#include <cstdint>

extern std::uint32_t random_state;

// random_state := seed.
void seed_random(std::uint32_t seed);
// random_state := random_state * 1664525 + 65537 (mod 2^32); returns the new state.
std::uint32_t lcg_next();
