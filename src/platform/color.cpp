#include "color.h"

namespace {

// The 20 static colours: the first ten at 0-9, the last ten at 246-255.
constexpr TPaletteEntry LowStatic[10] = {
    {0, 0, 0, 0},     {128, 0, 0, 0},   {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
};
constexpr TPaletteEntry HighStatic[10] = {
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},
    {0, 255, 0, 0},     {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},
    {0, 255, 255, 0},   {255, 255, 255, 0},
};
constexpr int FirstHighStatic = 246;

// The names of color.h stand for these entries.
constexpr bool Holds(int index, TPaletteEntry colour) {
  return index < FirstHighStatic ? LowStatic[index] == colour
                                 : HighStatic[index - FirstHighStatic] == colour;
}
static_assert(Holds(SystemIndex::Black, {0, 0, 0, 0}));
static_assert(Holds(SystemIndex::SkyBlue, {166, 202, 240, 0}));
static_assert(Holds(SystemIndex::Red, {255, 0, 0, 0}));
static_assert(Holds(SystemIndex::Green, {0, 255, 0, 0}));
static_assert(Holds(SystemIndex::Yellow, {255, 255, 0, 0}));
static_assert(Holds(SystemIndex::Blue, {0, 0, 255, 0}));
static_assert(Holds(SystemIndex::White, {255, 255, 255, 0}));

// The fill of 10-245: a 6x6x6 colour cube and 20 greys between the cube's greys. No level is
// 0, 128, 192 or 255, so no fill entry repeats a static colour and a nearest-colour lookup of a
// static colour finds the static entry.
constexpr uint8_t CubeLevels[6] = {20, 66, 112, 158, 204, 250};
constexpr uint8_t Greys[20] = {29,  38,  48,  57,  75,  84,  94,  103, 121, 130,
                               140, 149, 167, 176, 186, 195, 213, 222, 232, 241};

TPaletteEntries MakeSystemPalette() {
  TPaletteEntries e{};
  int i = 0;
  for (const TPaletteEntry& c : LowStatic) e[i++] = c;
  for (uint8_t r : CubeLevels) {
    for (uint8_t g : CubeLevels) {
      for (uint8_t b : CubeLevels) e[i++] = TPaletteEntry{r, g, b, 0};
    }
  }
  for (uint8_t v : Greys) e[i++] = TPaletteEntry{v, v, v, 0};
  i = FirstHighStatic;
  for (const TPaletteEntry& c : HighStatic) e[i++] = c;
  return e;
}

}  // namespace

const TPaletteEntries& SystemPalette() {
  static const TPaletteEntries entries = MakeSystemPalette();
  return entries;
}

uint8_t NearestIndex(const TPaletteEntries& entries, uint8_t r, uint8_t g, uint8_t b) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < int(entries.size()); ++i) {
    const int dr = int(entries[i].Red) - r;
    const int dg = int(entries[i].Green) - g;
    const int db = int(entries[i].Blue) - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return uint8_t(best);
}
