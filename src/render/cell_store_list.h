#pragma once

// Every store the kernels are built for, for their explicit instantiations:
// QUINDEL_FOR_EACH_CELL_STORE(F) expands to F(TOwnMarks) F(TSharedMarks) ...

#include "render/cell_stores.h"

#define QUINDEL_FOR_EACH_CELL_STORE(F) \
  F(TOwnMarks)                         \
  F(TSharedMarks)                      \
  F(TSoleCounts<uint32_t>)             \
  F(TSoleCounts<uint64_t>)             \
  F(TSharedCounts<uint32_t>)           \
  F(TSharedCounts<uint64_t>)           \
  F(TSpilledCounts<uint32_t>)          \
  F(TSpilledCounts<uint64_t>)
