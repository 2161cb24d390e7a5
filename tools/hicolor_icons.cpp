// Build tool: turns the program's 32x32 icon (an .ico file holding one 4- or 8-bit image)
// into the PNG files of the hicolor icon theme.
//
//   hicolor_icons ICON.ico OUTPUT_DIR NAME SIZE...
//
// writes OUTPUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE. The icon is pixel art, so no
// size is smoothed: a multiple of the icon's size turns each pixel into a square block, and
// any other size takes, for each pixel, the nearest pixel of the icon, with the first and last
// rows and columns mapped onto the icon's own, so that the frame stays on all four sides.
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, rows from the top
};

std::uint32_t ReadLe(const std::vector<unsigned char>& data, std::size_t at, int bytes) {
  if (at + bytes > data.size()) throw std::runtime_error("icon file too short");
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | data[at + i];
  return value;
}

// The first image of an .ico file: a DIB (header, colour table, bottom-up colour bits, then
// the bottom-up 1-bit transparency mask).
Image ReadIcon(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
  if (ReadLe(data, 0, 2) != 0 || ReadLe(data, 2, 2) != 1 || ReadLe(data, 4, 2) < 1)
    throw std::runtime_error("not an icon file: " + path.string());
  const std::size_t dib = ReadLe(data, 6 + 12, 4);
  const std::size_t headerSize = ReadLe(data, dib, 4);
  const int width = static_cast<int>(ReadLe(data, dib + 4, 4));
  const int height = static_cast<int>(ReadLe(data, dib + 8, 4)) / 2;  // colour bits + mask
  const int bits = static_cast<int>(ReadLe(data, dib + 14, 2));
  if (bits != 4 && bits != 8) throw std::runtime_error("only 4- and 8-bit icons are handled");
  if (width <= 0 || height <= 0) throw std::runtime_error("bad icon size");
  std::size_t colours = ReadLe(data, dib + 32, 4);
  if (colours == 0) colours = std::size_t{1} << bits;

  const std::size_t table = dib + headerSize;
  const std::size_t colourBits = table + 4 * colours;
  const std::size_t colourStride = ((width * bits + 31) / 32) * 4;
  const std::size_t mask = colourBits + colourStride * height;
  const std::size_t maskStride = ((width + 31) / 32) * 4;
  if (mask + maskStride * height > data.size()) throw std::runtime_error("icon file too short");

  Image image{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
  for (int y = 0; y < height; ++y) {
    const std::size_t row = height - 1 - y;  // stored bottom-up
    for (int x = 0; x < width; ++x) {
      const unsigned char byte = data[colourBits + row * colourStride + x * bits / 8];
      const unsigned index = bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 0x0F);
      if (index >= colours) throw std::runtime_error("colour index outside the table");
      const std::uint32_t bgr = ReadLe(data, table + 4 * index, 4) & 0xFFFFFF;
      const bool transparent = (data[mask + row * maskStride + x / 8] >> (7 - x % 8)) & 1;
      image.Pixels[std::size_t(y) * width + x] = (transparent ? 0u : 0xFF000000u) | bgr;
    }
  }
  return image;
}

// The icon's column (or row) that output column (or row) `at` of `size` shows.
int SourceIndex(int at, int size, int source) {
  if (size % source == 0) return at / (size / source);
  if (size == 1) return 0;
  return static_cast<int>(std::lround(double(at) * (source - 1) / (size - 1)));
}

Image Scale(const Image& icon, int size) {
  Image out{size, size, std::vector<std::uint32_t>(std::size_t(size) * size)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      out.Pixels[std::size_t(y) * size + x] =
          icon.Pixels[std::size_t(SourceIndex(y, size, icon.Height)) * icon.Width +
                      SourceIndex(x, size, icon.Width)];
  return out;
}

void WritePng(const Image& image, const std::filesystem::path& path) {
  std::vector<unsigned char> rgba;
  rgba.reserve(image.Pixels.size() * 4);
  for (std::uint32_t p : image.Pixels) {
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
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s ICON.ico OUTPUT_DIR NAME SIZE...\n", argv[0]);
    return 2;
  }
  try {
    const Image icon = ReadIcon(argv[1]);
    const std::filesystem::path output = argv[2];
    const std::string name = argv[3];
    for (int i = 4; i < argc; ++i) {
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
