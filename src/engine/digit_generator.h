#pragma once

// The source of the orbit's random digits: a linear congruential generator with a 64-bit
// state, S <- S * 23794118839861 + 1 (mod 2^64), each draw giving bits 32..62 of the new
// state. The digit is the parity of the drawn value, bit 32 of the state: the low bits of
// such a generator alternate and would not do.

#include <cstdint>

class TDigitGenerator {
 public:
  static constexpr uint64_t Multiplier = 23794118839861ull;  // 0x15A4'00004E35

  void Seed(uint32_t seed) { State = seed; }
  void SetState(uint64_t state) { State = state; }
  uint64_t GetState() const { return State; }

  // A value from 0 to 2147483647.
  uint32_t Next() {
    State = State * Multiplier + 1;
    return uint32_t(State >> 32) & 0x7FFFFFFFu;
  }

 private:
  uint64_t State = 1;
};

// The process's one generator, seeded once by the program at its start.
inline TDigitGenerator& DigitGenerator() {
  static constinit TDigitGenerator generator;
  return generator;
}
