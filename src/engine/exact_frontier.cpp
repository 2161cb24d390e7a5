#include "engine/exact_frontier.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Cells are numbered only within this many cells of the grid's origin; a node beyond keeps
// out of the merge.
constexpr double CellLimit = 0x1p60;
// The column of cells of a node that has none (no cell lies so far out).
constexpr int64_t NoCell = std::numeric_limits<int64_t>::min();
// How many nodes ahead the merge fetches a node's slot, and half as many the node it holds.
constexpr size_t Ahead = 8;

uint64_t CellHash(int64_t x, int64_t y) {
  return (uint64_t(x) * 0x9E3779B97F4A7C15ull + uint64_t(y)) * 0xC2B2AE3D27D4EB4Full;
}

}  // namespace

void TExactFrontier::Reserve(size_t nodes) {
  const size_t need = Count + nodes;
  if (need <= U.size()) return;
  const size_t size = std::max(need, 2 * U.size());
  U.resize(size);
  V.resize(size);
  EX.resize(size);
  EY.resize(size);
  W.resize(size);
  Marks.resize(size);
}

void TExactFrontier::Merge(double cell, bool centroid) {
  const size_t n = Count;
  if (n < 2) return;
  const int bits = std::bit_width(2 * n - 1);
  const size_t mask = (size_t(1) << bits) - 1;
  Slots.assign(mask + 1, 0);
  if (CellX.size() < n) {
    CellX.resize(n);
    CellY.resize(n);
  }
  double* const u = U.data();
  double* const v = V.data();
  double* const ex = EX.data();
  double* const ey = EY.data();
  double* const w = W.data();
  uint8_t* const marks = Marks.data();
  int64_t* const cellX = CellX.data();
  int64_t* const cellY = CellY.data();
  uint32_t* const slots = Slots.data();
  // Each node's cell first, in one pass; then the table, with the slots of the nodes a few
  // places ahead, and the nodes those slots hold, fetched early: the probes are cache misses.
  const double perCell = 1.0 / cell;
  for (size_t i = 0; i < n; ++i) {
    const double fx = std::floor(u[i] * perCell), fy = std::floor(v[i] * perCell);
    const bool inside = std::fabs(fx) < CellLimit && std::fabs(fy) < CellLimit;
    cellX[i] = inside ? int64_t(fx) : NoCell;
    cellY[i] = inside ? int64_t(fy) : 0;
  }
  const auto home = [&](size_t i) { return size_t(CellHash(cellX[i], cellY[i]) >> (64 - bits)); };
  size_t kept = 0;
  const auto keep = [&](size_t i) {
    u[kept] = u[i];
    v[kept] = v[i];
    ex[kept] = ex[i];
    ey[kept] = ey[i];
    w[kept] = w[i];
    marks[kept] = marks[i];
    return kept++;
  };
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * Ahead < n) __builtin_prefetch(slots + home(i + 2 * Ahead));
    if (i + Ahead < n && cellX[i + Ahead] != NoCell) {
      const uint32_t s = slots[home(i + Ahead)];
      if (s != 0) {
        __builtin_prefetch(cellX + (s - 1));
        __builtin_prefetch(u + (s - 1));
        __builtin_prefetch(v + (s - 1));
        __builtin_prefetch(ex + (s - 1));
        __builtin_prefetch(ey + (s - 1));
        __builtin_prefetch(w + (s - 1));
      }
    }
    const int64_t x = cellX[i], y = cellY[i];
    if (x == NoCell) {
      keep(i);
      continue;
    }
    size_t slot = home(i);
    for (;;) {
      const uint32_t s = slots[slot];
      if (s == 0) {
        const size_t k = keep(i);
        cellX[k] = x;
        cellY[k] = y;
        slots[slot] = uint32_t(k + 1);
        break;
      }
      const size_t k = s - 1;
      if (cellX[k] == x && cellY[k] == y) {
        if (centroid) {
          const double share = w[i] / (w[i] + w[k]);
          const double cu = u[k] + (u[i] - u[k]) * share, cv = v[k] + (v[i] - v[k]) * share;
          ex[k] = std::max(ex[k] + std::fabs(cu - u[k]), ex[i] + std::fabs(cu - u[i]));
          ey[k] = std::max(ey[k] + std::fabs(cv - v[k]), ey[i] + std::fabs(cv - v[i]));
          u[k] = cu;
          v[k] = cv;
        } else {
          const double du = std::fabs(u[i] - u[k]), dv = std::fabs(v[i] - v[k]);
          if (ex[i] + ey[i] > ex[k] + ey[k]) {
            std::swap(ex[i], ex[k]);
            std::swap(ey[i], ey[k]);
            u[k] = u[i];
            v[k] = v[i];
          }
          ex[k] = std::max(ex[k], du + ex[i]);
          ey[k] = std::max(ey[k], dv + ey[i]);
        }
        w[k] += w[i];
        marks[k] |= marks[i];
        break;
      }
      slot = (slot + 1) & mask;
    }
  }
  Count = kept;
}

size_t TExactFrontier::Bytes() const {
  return U.capacity() * (5 * sizeof(double) + 1) + Slots.capacity() * sizeof(uint32_t) +
         CellX.capacity() * 2 * sizeof(int64_t);
}
