#pragma once

// A memory DC: draws into the TDiBitmap selected into it.

#include "dc.h"

class TMemoryDC : public TDC {
 public:
  TMemoryDC() = default;
  explicit TMemoryDC(TDiBitmap& bitmap) { SelectObject(bitmap); }
  using TDC::SelectObject;
  void SelectObject(TDiBitmap& bitmap);

 private:
  TPaletteEntries TableColors{};  // the selected bitmap's colour table, for colour mapping
};
