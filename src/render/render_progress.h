#pragma once

// How far a render has come: the workers add the units they finish, the progress bar reads.

#include <atomic>
#include <cstdint>

class TRenderProgress {
 public:
  explicit TRenderProgress(uint64_t total) : TotalUnits(total) {}

  void Add(uint64_t units) { DoneUnits.fetch_add(units, std::memory_order_relaxed); }
  uint64_t Done() const { return DoneUnits.load(std::memory_order_relaxed); }
  uint64_t Total() const { return TotalUnits; }
  double Fraction() const { return TotalUnits ? double(Done()) / double(TotalUnits) : 1.0; }

 private:
  const uint64_t TotalUnits;
  std::atomic<uint64_t> DoneUnits{0};
};
