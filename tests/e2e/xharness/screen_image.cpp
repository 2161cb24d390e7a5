/*
 * Holds a rectangle of captured pixels and answers questions about their colours. The constructor
 * ties the pixel count to the area, and the other methods rely on that when they compute y * width
 * + x as an index. Searches work in image coordinates, while Crop carries the screen position
 * along. SavePng builds the whole PNG in memory, with zlib for compression and checksums, and then
 * writes it in one go.
 */
#include "xharness/screen_image.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace xharness {
namespace {

// The most significant byte goes first, as PNG requires: 0x00000102 is appended as 00 00 01 02.
void AppendBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xff);
}

// One PNG chunk: length, type, data and the CRC of type and data.
void AppendChunk(std::vector<unsigned char>& out, const char* type,
                 const std::vector<unsigned char>& data) {
  // The length counts the data alone, without the type or the CRC, whereas the CRC starts at
  // typeStart and so leaves the length out.
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
  AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string FormatRgb(Rgb colour) {
  // Eight characters hold '#', six digits and the terminating null; masking to 24 bits keeps the
  // number from needing more digits.
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%06x", static_cast<unsigned>(colour & 0xffffff));
  return text.data();
}

ScreenImage::ScreenImage(Rect area, std::vector<Rgb> pixels) : Area(area), Data(std::move(pixels)) {
  if (Data.size() != static_cast<std::size_t>(Area.Width) * static_cast<std::size_t>(Area.Height)) {
    throw std::invalid_argument("ScreenImage: pixel count does not match the size");
  }
}

Rgb ScreenImage::At(int x, int y) const {
  // The check covers each axis separately, because an x beyond the width could still give a valid
  // index into the next row.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
    throw std::out_of_range("ScreenImage::At(" + std::to_string(x) + "," + std::to_string(y) +
                            ") outside " + std::to_string(Width()) + "x" +
                            std::to_string(Height()));
  }
  return Data[static_cast<std::size_t>(y) * Width() + x];
}

int ScreenImage::Count(Rgb colour) const {
  return CountIf([colour](Rgb pixel) { return pixel == colour; });
}

int ScreenImage::CountIf(const std::function<bool(Rgb)>& match) const {
  int count = 0;
  for (Rgb pixel : Data) count += match(pixel) ? 1 : 0;
  return count;
}

std::optional<Rect> ScreenImage::BoundsOf(Rgb colour) const {
  // The bounds start inside out, so the first match sets all four of them, and right stays at -1
  // when nothing matches.
  int left = Width(), top = Height(), right = -1, bottom = -1;
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) {
      if (Data[static_cast<std::size_t>(y) * Width() + x] != colour) continue;
      left = x < left ? x : left;
      right = x > right ? x : right;
      top = y < top ? y : top;
      bottom = y > bottom ? y : bottom;
    }
  }
  if (right < 0) return std::nullopt;
  // Both edges are inclusive, hence the + 1: matches in columns 2 to 5 give a width of 4.
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

ScreenImage ScreenImage::Crop(Rect part) const {
  // Clipping first keeps the row iterators below within Data. A part that misses the image becomes
  // a zero-sized rectangle, and the result is an empty image.
  const Rect kept = Intersect(part, Rect{0, 0, Width(), Height()});
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<std::size_t>(kept.Width) * kept.Height);
  for (int y = kept.Y; y < kept.Bottom(); ++y) {
    const auto row = Data.begin() + static_cast<std::ptrdiff_t>(y) * Width();
    pixels.insert(pixels.end(), row + kept.X, row + kept.Right());
  }
  // Adding the origin turns image coordinates back into screen coordinates, so a crop of a crop
  // still knows its place on the screen.
  return ScreenImage(kept.Offset(Area.X, Area.Y), std::move(pixels));
}

void ScreenImage::SavePng(const std::string& path) const {
  // Rows of filter byte 0 (none) followed by R, G, B.
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<std::size_t>(Height()) * (1 + 3 * static_cast<std::size_t>(Width())));
  for (int y = 0; y < Height(); ++y) {
    raw.push_back(0);
    for (int x = 0; x < Width(); ++x) {
      const Rgb pixel = Data[static_cast<std::size_t>(y) * Width() + x];
      raw.push_back((pixel >> 16) & 0xff);
      raw.push_back((pixel >> 8) & 0xff);
      raw.push_back(pixel & 0xff);
    }
  }
  // compressBound gives the worst case for this input; compress2 then replaces packedSize with the
  // size really used, and the buffer is cut to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
      Z_OK) {
    throw std::runtime_error("SavePng: compression failed");
  }
  packed.resize(packedSize);

  std::vector<unsigned char> header;
  AppendBigEndian(header, static_cast<std::uint32_t>(Width()));
  AppendBigEndian(header, static_cast<std::uint32_t>(Height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace

  std::vector<unsigned char> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", packed);
  AppendChunk(file, "IEND", {});
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // Flushing before the test brings out write errors that would otherwise surface only in the
  // destructor, which does not report them. A failed open is caught here too.
  if (!out.flush()) throw std::runtime_error("SavePng: cannot write " + path);
}

}  // namespace xharness
