#pragma once

// Reads the text of a PNG file without its pixels: the tEXt, zTXt and iTXt chunks under the
// keywords the caller asks for, after checking that the file is a whole PNG (its signature, a
// valid IHDR first, an IDAT, every chunk within the file, up to IEND). Only the chunks it keeps
// are read whole, with their CRC checked; the others are stepped over. Every size is bounded,
// so that no file, however large or made, makes the reader hold more than a few times
// PngTextBytesAtMost.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/png_writer.h"

// The longest text the reader takes under a keyword it keeps, decompressed; a longer one is
// refused. The pictures' own texts are a few hundred bytes.
constexpr size_t PngTextBytesAtMost = 64 << 10;

struct TPngTextRead {
  // Empty when the file was read; otherwise why not, as a clause about the file: "it is not
  // a PNG file", "it is cut short", "its text "b" is too long", ...
  std::string Error;
  // The first text under each keyword asked for, in the file's order, values in UTF-8 (a
  // tEXt or zTXt text, which is Latin-1, converted).
  std::vector<TPngText> Texts;
  bool Ok() const { return Error.empty(); }
};

// The text of the PNG file whose bytes are `bytes`, under the keywords `keys`.
TPngTextRead ReadPngText(std::span<const uint8_t> bytes, std::span<const std::string_view> keys);

// The same for the file at `path`, read where the chunks are: its pixels are never read. A
// path that cannot be opened, or names something other than a file, gives the reason ("No
// such file or directory", "it is a folder").
TPngTextRead ReadPngTextFile(const std::string& path, std::span<const std::string_view> keys);
