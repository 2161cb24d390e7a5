// The hicolor icons in the package, as a desktop shows them: the small sizes are the program's
// 32x32 pixel art without smoothing, the large ones are drawn from the scalable icon.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/icon_image.h"
#include "resources/resources.h"

namespace {

struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, rows from the top
  std::uint32_t At(int x, int y) const { return Pixels[std::size_t(y) * Width + x]; }
};

Picture ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    ADD_FAILURE() << "cannot read " << path << ": " << png.message;
    return {};
  }
  png.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  Picture picture{int(png.width), int(png.height),
                  std::vector<std::uint32_t>(std::size_t(png.width) * png.height)};
  if (!png_image_finish_read(&png, nullptr, picture.Pixels.data(), 0, nullptr)) {
    ADD_FAILURE() << "cannot decode " << path << ": " << png.message;
    return {};
  }
  return picture;
}

std::string IconPath(int size) {
  const std::string dir = std::to_string(size) + "x" + std::to_string(size);
  return std::string(QUINDEL_ICON_ROOT) + "/" + dir + "/apps/io.github.quindel.Quindel.png";
}

const Picture& Original() {
  static const Picture original = ReadPng(IconPath(32));
  return original;
}

constexpr std::uint32_t FrameBlue = 0xFF0000FF;

class IconSize : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_EQ(Original().Width, 32);
    icon = ReadPng(IconPath(GetParam()));
    ASSERT_EQ(icon.Width, GetParam());
    ASSERT_EQ(icon.Height, GetParam());
  }
  Picture icon;
};

TEST_P(IconSize, IsOpaqueAndHoldsOnlyTheIconsColours) {
  const std::set<std::uint32_t> colours(Original().Pixels.begin(), Original().Pixels.end());
  for (std::uint32_t pixel : icon.Pixels) {
    EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_TRUE(colours.count(pixel)) << std::hex << pixel << " is a blend";
  }
}

TEST_P(IconSize, KeepsTheFrameOnAllFourSides) {
  const int last = GetParam() - 1;
  for (int i = 0; i <= last; ++i) {
    EXPECT_EQ(icon.At(i, 0), FrameBlue) << "top, x " << i;
    EXPECT_EQ(icon.At(i, last), FrameBlue) << "bottom, x " << i;
    EXPECT_EQ(icon.At(0, i), FrameBlue) << "left, y " << i;
    EXPECT_EQ(icon.At(last, i), FrameBlue) << "right, y " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Hicolor, IconSize, testing::Values(16, 22, 24, 32));

// The 32x32 icon is the program's own, pixel for pixel: the icon "ICONE" of its resources, as
// the window decodes it.
TEST(Icon, At32IsTheProgramsIcon) {
  const TIconTemplate* icone = ProgramResources().FindIcon("ICONE");
  ASSERT_NE(icone, nullptr);
  TIconPixels reference;
  ASSERT_TRUE(DecodeIcon(*icone, reference));
  ASSERT_EQ(reference.Width, 32);
  ASSERT_EQ(reference.Height, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(Original().At(x, y), reference.Argb[std::size_t(y) * 32 + x])
          << "at " << x << "," << y;
}

// The large sizes, drawn from the scalable icon: the twindragon's half of digit 0 in green left
// of its half of digit 1 in red, on white in a blue frame with round corners, smoothed.
bool Near(std::uint32_t pixel, std::uint32_t colour) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = int(pixel >> shift & 0xFF), b = int(colour >> shift & 0xFF);
    if (a - b > 40 || b - a > 40) return false;
  }
  return pixel >> 24 == 0xFF;
}

constexpr std::uint32_t Green = 0xFF00FF00, Red = 0xFFFF0000, White = 0xFFFFFFFF;

// The thin frame is mostly edge: blue, or blue blended with some white.
bool Bluish(std::uint32_t pixel) {
  const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
  return pixel >> 24 == 0xFF && b >= 200 && r <= b - 120 && g <= b - 120;
}

class DrawnIcon : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    icon = ReadPng(IconPath(GetParam()));
    ASSERT_EQ(icon.Width, GetParam());
    ASSERT_EQ(icon.Height, GetParam());
  }
  template <class Test>
  double Share(Test test) const {
    int count = 0;
    for (std::uint32_t pixel : icon.Pixels) count += test(pixel);
    return double(count) / double(icon.Pixels.size());
  }
  double Share(std::uint32_t colour) const {
    return Share([colour](std::uint32_t pixel) { return Near(pixel, colour); });
  }
  double MeanColumn(std::uint32_t colour) const {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < icon.Height; ++y)
      for (int x = 0; x < icon.Width; ++x)
        if (Near(icon.At(x, y), colour)) sum += x, ++count;
    return count ? sum / count : -1;
  }
  Picture icon;
};

TEST_P(DrawnIcon, ShowsTheHalvesInTheProgramsColoursInAFrame) {
  EXPECT_GT(Share(Green), 0.05);
  EXPECT_GT(Share(Red), 0.05);
  EXPECT_GT(Share(White), 0.2);
  EXPECT_GT(Share(Bluish), 0.03);
  EXPECT_LT(MeanColumn(Green), MeanColumn(Red)) << "digit 0's half lies left of digit 1's";
  // The frame runs through the middle of each side, in the outer sixteenth (its edges blend
  // with white); the corners outside it are transparent.
  const int last = GetParam() - 1, middle = GetParam() / 2, band = GetParam() / 16;
  bool left = false, right = false, top = false, bottom = false;
  for (int i = 0; i < band; ++i) {
    left = left || Bluish(icon.At(i, middle));
    right = right || Bluish(icon.At(last - i, middle));
    top = top || Bluish(icon.At(middle, i));
    bottom = bottom || Bluish(icon.At(middle, last - i));
  }
  EXPECT_TRUE(left && right && top && bottom)
      << "frame: left " << left << ", right " << right << ", top " << top << ", bottom " << bottom;
  for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
    EXPECT_EQ(icon.At(x, y) >> 24, 0u) << "corner " << x << "," << y;
}

// Smooth, not the 32x32 pixel art enlarged: its edges blend the colours (an enlarged icon holds
// only the icon's 16 or fewer), and almost no block of the 32x32 grid is of one colour.
TEST_P(DrawnIcon, IsSmoothNotTheSmallIconEnlarged) {
  const std::set<std::uint32_t> colours(icon.Pixels.begin(), icon.Pixels.end());
  EXPECT_GT(colours.size(), 64u);
  const int block = GetParam() / 32;
  if (block < 2) return;
  int mixed = 0;
  for (int by = 0; by < 32; ++by)
    for (int bx = 0; bx < 32; ++bx) {
      bool one = true;
      for (int y = by * block; y < (by + 1) * block; ++y)
        for (int x = bx * block; x < (bx + 1) * block; ++x)
          one = one && icon.At(x, y) == icon.At(bx * block, by * block);
      mixed += !one;
    }
  EXPECT_GT(mixed, 100) << "blocks of " << block << " pixels holding more than one colour";
}

INSTANTIATE_TEST_SUITE_P(Hicolor, DrawnIcon, testing::Values(48, 64, 128, 256));

// The scalable icon is installed beside them.
TEST(Icon, ScalableIconIsInstalled) {
  std::ifstream svg(std::string(QUINDEL_ICON_ROOT) +
                    "/scalable/apps/io.github.quindel.Quindel.svg");
  ASSERT_TRUE(svg);
  const std::string text{std::istreambuf_iterator<char>(svg), {}};
  EXPECT_NE(text.find("<svg"), std::string::npos);
}

}  // namespace
