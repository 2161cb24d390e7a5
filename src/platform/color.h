#pragma once

// Colours as the drawing calls take them, and the standard 256-entry colour table.

#include <array>
#include <cstdint>

// A colour reference: 0x00bbggrr for an RGB colour, 0x010000ii for palette index ii.
class TColor {
 public:
  constexpr TColor() = default;
  constexpr explicit TColor(uint32_t value) : Value(value) {}
  constexpr TColor(uint8_t r, uint8_t g, uint8_t b)
      : Value(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16)) {}
  static constexpr TColor PaletteIndex(uint8_t index) { return TColor(0x01000000u | index); }

  constexpr bool IsPaletteIndex() const { return (Value & 0xFF000000u) == 0x01000000u; }
  constexpr uint8_t Index() const { return uint8_t(Value & 0xFF); }
  constexpr uint8_t Red() const { return uint8_t(Value); }
  constexpr uint8_t Green() const { return uint8_t(Value >> 8); }
  constexpr uint8_t Blue() const { return uint8_t(Value >> 16); }
  constexpr uint32_t GetValue() const { return Value; }
  friend constexpr bool operator==(TColor, TColor) = default;

 private:
  uint32_t Value = 0;
};

// One entry of a bitmap's colour table (blue first, as the table stores it).
struct TRgbQuad {
  uint8_t Blue = 0;
  uint8_t Green = 0;
  uint8_t Red = 0;
  uint8_t Reserved = 0;
  friend constexpr bool operator==(const TRgbQuad&, const TRgbQuad&) = default;
};

// One entry of a logical palette (red first).
struct TPaletteEntry {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
  uint8_t Flags = 0;
  friend constexpr bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

using TPaletteEntries = std::array<TPaletteEntry, 256>;

// The system palette: 20 static colours at 0-9 and 246-255 and a fixed fill for 10-245.
const TPaletteEntries& SystemPalette();

// Where the system palette holds the colours the program names by index.
namespace SystemIndex {
constexpr uint8_t Black = 0;
constexpr uint8_t SkyBlue = 9;  // (166, 202, 240)
constexpr uint8_t Red = 249;
constexpr uint8_t Green = 250;
constexpr uint8_t Yellow = 251;
constexpr uint8_t Blue = 252;
constexpr uint8_t White = 255;
}  // namespace SystemIndex

// Index of the entry nearest to (r, g, b) in squared RGB distance; the first one wins a tie.
uint8_t NearestIndex(const TPaletteEntries& entries, uint8_t r, uint8_t g, uint8_t b);
