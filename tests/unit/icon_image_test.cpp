// The icon decoder of the drawing floor, which makes the window's icon and the small hicolor
// icons: standard icon images built byte by byte, and malformed ones refused.
#include "platform/icon_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/resources.h"

namespace {

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A 3x2 icon image: `indices` rows from the top, `transparent` marks mask bits; the colour
// table's entry i is (blue i, green 0x40, red 255 - i).
std::vector<uint8_t> MakeIcon(int bits, const std::vector<std::vector<unsigned>>& indices,
                              const std::vector<std::vector<bool>>& transparent) {
  const int width = 3, height = 2, colours = 1 << bits;
  const size_t colourRow = ((size_t(width) * bits + 31) / 32) * 4, maskRow = 4;
  const size_t table = 40, colourBits = table + 4 * size_t(colours);
  const size_t mask = colourBits + colourRow * height;
  std::vector<uint8_t> b(mask + maskRow * height, 0);
  PutU32(b, 0, 40);
  PutU32(b, 4, width);
  PutU32(b, 8, 2 * height);
  b[12] = 1;
  b[14] = uint8_t(bits);
  for (int i = 0; i < colours; ++i) {
    b[table + 4 * i] = uint8_t(i);
    b[table + 4 * i + 1] = 0x40;
    b[table + 4 * i + 2] = uint8_t(255 - i);
  }
  for (int y = 0; y < height; ++y) {
    const size_t row = size_t(height - 1 - y);  // bottom-up
    for (int x = 0; x < width; ++x) {
      const size_t bit = size_t(x) * bits;
      b[colourBits + row * colourRow + bit / 8] |= uint8_t(indices[y][x] << (8 - bits - bit % 8));
      if (transparent[y][x]) b[mask + row * maskRow] |= uint8_t(0x80 >> x);
    }
  }
  return b;
}

uint32_t Argb(unsigned index) {
  return 0xFF004000u | ((255 - index) << 16) | index;
}

struct Format {
  int Bits;
  std::vector<std::vector<unsigned>> Indices;
};

class IconFormat : public testing::TestWithParam<Format> {};

TEST_P(IconFormat, DecodesTopDownWithTheTableAndTheMask) {
  const Format& f = GetParam();
  const std::vector<std::vector<bool>> transparent = {{false, false, true}, {false, false, false}};
  TIconPixels out;
  ASSERT_TRUE(DecodeIcon(TIconTemplate{MakeIcon(f.Bits, f.Indices, transparent)}, out));
  ASSERT_EQ(out.Width, 3);
  ASSERT_EQ(out.Height, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(out.Argb[size_t(y) * 3 + x], transparent[y][x] ? 0u : Argb(f.Indices[y][x]))
          << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Bits, IconFormat,
                         testing::Values(Format{1, {{1, 0, 1}, {0, 1, 1}}},
                                         Format{4, {{15, 9, 3}, {0, 10, 12}}},
                                         Format{8, {{255, 7, 128}, {1, 0, 200}}}));

TEST(IconImage, RefusesMalformedImages) {
  const std::vector<uint8_t> good =
      MakeIcon(4, {{1, 2, 3}, {4, 5, 6}}, {{false, false, false}, {false, false, false}});
  struct Case {
    const char* What;
    std::vector<uint8_t> Image;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"mask cut short", {good.begin(), good.end() - 1}});
  // Each changed image is followed by enough bytes for any size it claims, so that it is
  // refused for the change itself.
  auto changed = [&](const char* what, size_t at, uint32_t value) {
    std::vector<uint8_t> b = good;
    b.resize(b.size() + 4096, 0);
    PutU32(b, at, value);
    cases.push_back({what, b});
  };
  changed("header size 12", 0, 12);
  changed("width 0", 4, 0);
  changed("width 300", 4, 300);
  changed("height 0", 8, 0);
  changed("2 bits per pixel", 12, 1 | (2u << 16));
  changed("24 bits per pixel", 12, 1 | (24u << 16));
  changed("17 colours for 4 bits", 32, 17);
  for (const Case& c : cases) {
    TIconPixels out;
    EXPECT_FALSE(DecodeIcon(TIconTemplate{c.Image}, out)) << c.What;
  }
  // The unchanged image decodes, so each case fails for its own fault.
  TIconPixels out;
  EXPECT_TRUE(DecodeIcon(TIconTemplate{good}, out));
}

}  // namespace
