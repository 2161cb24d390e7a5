#pragma once

// The digits of a bundle of orbits (orbit_bundle.h): xoshiro256++, whose 64 bits are all
// sound, seeded through SplitMix64. Each draw gives the digits of one block of BlockSteps
// steps of the bundle's BundleOrbits orbits: bit BundleOrbits * k + j is orbit j's digit at
// step k of the block. This is the one place that rule is written; the kernels and the
// tests take a block's digits through BlockDigit.

#include <cstdint>

constexpr int BundleOrbits = 16;
constexpr int BlockSteps = 4;
static_assert(BundleOrbits * BlockSteps == 64, "one draw holds the digits of one block");

class TDigitBlockGenerator {
 public:
  explicit TDigitBlockGenerator(uint64_t seed) {
    for (uint64_t& word : S) word = SplitMix(seed);
  }

  // The digits of the next block.
  uint64_t Next() {
    const uint64_t result = Rotate(S[0] + S[3], 23) + S[0];
    const uint64_t t = S[1] << 17;
    S[2] ^= S[0];
    S[3] ^= S[1];
    S[1] ^= S[2];
    S[0] ^= S[3];
    S[2] ^= t;
    S[3] = Rotate(S[3], 45);
    return result;
  }

  // Orbit `orbit`'s digit at step `step` of the block whose digits are `block`.
  static unsigned BlockDigit(uint64_t block, int step, int orbit) {
    return unsigned(block >> (BundleOrbits * step + orbit)) & 1u;
  }
  // The four digits of orbits 4 q .. 4 q + 3 at `step`, orbit 4 q in bit 0.
  static unsigned QuadDigits(uint64_t block, int step, int quad) {
    return unsigned(block >> (BundleOrbits * step + 4 * quad)) & 15u;
  }

 private:
  static uint64_t Rotate(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  uint64_t S[4];
};
