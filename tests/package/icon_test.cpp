// The hicolor icons in the package, as a desktop shows them: every size there, each made from
// the program's 32x32 pixel art without smoothing.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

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

INSTANTIATE_TEST_SUITE_P(Hicolor, IconSize, testing::Values(16, 22, 24, 32, 48, 64, 128, 256));

// At whole multiples of 32 each pixel of the icon is a square block of one colour.
class EnlargedIcon : public IconSize {};

TEST_P(EnlargedIcon, TurnsEachPixelIntoASquareBlock) {
  const int block = GetParam() / 32;
  for (int y = 0; y < GetParam(); ++y)
    for (int x = 0; x < GetParam(); ++x)
      ASSERT_EQ(icon.At(x, y), Original().At(x / block, y / block)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Hicolor, EnlargedIcon, testing::Values(64, 128, 256));

// The 32x32 icon is the program's own, pixel for pixel: the PNG that the icon's drawing script
// wrote beside the .ico file.
TEST(Icon, At32IsTheProgramsIcon) {
  const Picture reference = ReadPng(QUINDEL_REFERENCE_ICON);
  ASSERT_EQ(reference.Width, 32);
  ASSERT_EQ(reference.Height, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(Original().At(x, y), reference.At(x, y)) << "at " << x << "," << y;
}

}  // namespace
