#pragma once

// What the kernel (bundle_kernel.h) does with a point's cell. Each store has the size of its
// cells and the index of a scratch cell of the thread's own, after the picture's cells,
// which takes the points outside the picture and is never read as part of it.
//
// The plain and halves styles mark cells: ZeroDigitMark for a point of b A (or any point in
// the plain style), OneDigitMark for a point of b A + 1, and a cell keeps every mark it was
// given, so that it says which halves reached it whatever the order of the points and the
// number of threads. The density style counts the points in each cell.

#include <atomic>
#include <cstddef>
#include <cstdint>

constexpr unsigned ZeroDigitMark = 1;
constexpr unsigned OneDigitMark = 2;

// Marks in a thread's own buffer, as bits.
struct TOwnMarks {
  static constexpr size_t CellBytes = 1;
  uint32_t Scratch;
  void Plot(uint8_t* cell, unsigned mark) const { *cell |= uint8_t(mark); }
};

// Marks in one buffer for all threads, as bits: a bit is written only when it is missing, so
// that once the picture has filled in the threads only read the shared cells.
struct TSharedMarks {
  static constexpr size_t CellBytes = 1;
  uint32_t Scratch;
  void Plot(uint8_t* cell, unsigned mark) const {
    std::atomic_ref<uint8_t> bits(*cell);
    if (!(bits.load(std::memory_order_relaxed) & mark))
      bits.fetch_or(uint8_t(mark), std::memory_order_relaxed);
  }
};

// Counts in a buffer that one thread alone writes.
template <class TCount>
struct TSoleCounts {
  static constexpr size_t CellBytes = sizeof(TCount);
  uint32_t Scratch;
  void Plot(uint8_t* cell, unsigned) const { ++*reinterpret_cast<TCount*>(cell); }
};

// Counts in one buffer for all threads, added atomically.
template <class TCount>
struct TSharedCounts {
  static constexpr size_t CellBytes = sizeof(TCount);
  uint32_t Scratch;
  void Plot(uint8_t* cell, unsigned) const {
    std::atomic_ref<TCount>(*reinterpret_cast<TCount*>(cell))
        .fetch_add(1, std::memory_order_relaxed);
  }
};

// Counts of 16 bits in a thread's own buffer, small enough to stay in the cache. When a count
// wraps to 0 its 65536 points are added to the same cell of the shared buffer `Spill`; at the
// end the own counts are added there too.
template <class TCount>
struct TSpilledCounts {
  static constexpr size_t CellBytes = sizeof(uint16_t);
  uint32_t Scratch;
  uint16_t* Own;
  TCount* Spill;
  void Plot(uint8_t* cell, unsigned) const {
    uint16_t* const count = reinterpret_cast<uint16_t*>(cell);
    if (++*count == 0) [[unlikely]]
      Carry(count);
  }
  [[gnu::noinline, gnu::cold]] void Carry(const uint16_t* count) const {
    const ptrdiff_t cell = count - Own;
    if (cell == ptrdiff_t(Scratch)) return;
    std::atomic_ref<TCount>(Spill[cell]).fetch_add(TCount(1) << 16, std::memory_order_relaxed);
  }
};
