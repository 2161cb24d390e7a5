// Build tool: writes the program's own 32x32 icon, "ICONE", as PNG files of the hicolor icon
// theme, at the small sizes where a desktop shows pixel art as it is.
//
//   hicolor_icons OUTPUT_DIR NAME SIZE...
//
// writes OUTPUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE. The icon is compiled in from the
// program's resource and decoded by the drawing floor, as the window's icon is. No size is
// smoothed: a multiple of the icon's size turns each pixel into a square block, and any other
// size takes, for each pixel, the nearest pixel of the icon, with the first and last rows and
// columns mapped onto the icon's own, so that the frame stays on all four sides.
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/icon_image.h"
#include "platform/resources.h"

namespace {

const TIconTemplate Icone{{
#include "resources/icone_image.inc"
}};

// The icon's column (or row) that output column (or row) `at` of `size` shows.
int SourceIndex(int at, int size, int source) {
  if (size % source == 0) return at / (size / source);
  if (size == 1) return 0;
  return static_cast<int>(std::lround(double(at) * (source - 1) / (size - 1)));
}

TIconPixels Scale(const TIconPixels& icon, int size) {
  TIconPixels out{size, size, std::vector<std::uint32_t>(std::size_t(size) * size)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      out.Argb[std::size_t(y) * size + x] =
          icon.Argb[std::size_t(SourceIndex(y, size, icon.Height)) * icon.Width +
                    SourceIndex(x, size, icon.Width)];
  return out;
}

void WritePng(const TIconPixels& image, const std::filesystem::path& path) {
  std::vector<unsigned char> rgba;
  rgba.reserve(image.Argb.size() * 4);
  for (std::uint32_t p : image.Argb) {
    rgba.push_back((p >> 16) & 0xFF);
    rgba.push_back((p >> 8) & 0xFF);
    rgba.push_back(p & 0xFF);
    rgba.push_back(p >> 24);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.Width;
  png.height = image.Height;
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr))
    throw std::runtime_error("cannot write " + path.string() + ": " + png.message);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR NAME SIZE...\n", argv[0]);
    return 2;
  }
  try {
    TIconPixels icon;
    if (!DecodeIcon(Icone, icon)) throw std::runtime_error("the icon ICONE does not decode");
    const std::filesystem::path output = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      if (size < 1 || size > 1024) throw std::runtime_error("bad size " + std::string(argv[i]));
      const auto dir = output / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
      std::filesystem::create_directories(dir);
      WritePng(Scale(icon, size), dir / (name + ".png"));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hicolor_icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
