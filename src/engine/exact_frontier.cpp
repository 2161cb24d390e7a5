#include "engine/exact_frontier.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Cells are numbered only within this many cells of the grid's origin; a node beyond keeps
// out of the merge.
constexpr double CellLimit = 0x1p60;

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
  const double perCell = 1.0 / cell;
  size_t kept = 0;
  const auto keep = [&](size_t i) {
    U[kept] = U[i];
    V[kept] = V[i];
    EX[kept] = EX[i];
    EY[kept] = EY[i];
    W[kept] = W[i];
    Marks[kept] = Marks[i];
    return kept++;
  };
  for (size_t i = 0; i < n; ++i) {
    const double fx = std::floor(U[i] * perCell), fy = std::floor(V[i] * perCell);
    if (!(std::fabs(fx) < CellLimit && std::fabs(fy) < CellLimit)) {
      keep(i);
      continue;
    }
    const int64_t x = int64_t(fx), y = int64_t(fy);
    size_t slot = size_t(CellHash(x, y) >> (64 - bits));
    for (;;) {
      const uint32_t s = Slots[slot];
      if (s == 0) {
        const size_t k = keep(i);
        CellX[k] = x;
        CellY[k] = y;
        Slots[slot] = uint32_t(k + 1);
        break;
      }
      const size_t k = s - 1;
      if (CellX[k] == x && CellY[k] == y) {
        if (centroid) {
          const double share = W[i] / (W[i] + W[k]);
          const double cu = U[k] + (U[i] - U[k]) * share, cv = V[k] + (V[i] - V[k]) * share;
          EX[k] = std::max(EX[k] + std::fabs(cu - U[k]), EX[i] + std::fabs(cu - U[i]));
          EY[k] = std::max(EY[k] + std::fabs(cv - V[k]), EY[i] + std::fabs(cv - V[i]));
          U[k] = cu;
          V[k] = cv;
        } else {
          const double du = std::fabs(U[i] - U[k]), dv = std::fabs(V[i] - V[k]);
          if (EX[i] + EY[i] > EX[k] + EY[k]) {
            std::swap(EX[i], EX[k]);
            std::swap(EY[i], EY[k]);
            U[k] = U[i];
            V[k] = V[i];
          }
          EX[k] = std::max(EX[k], du + EX[i]);
          EY[k] = std::max(EY[k], dv + EY[i]);
        }
        W[k] += W[i];
        Marks[k] |= Marks[i];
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
