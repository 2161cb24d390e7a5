#include "render/png_writer.h"

#include <png.h>

#include <vector>

#include "render/stop_request.h"

namespace {

// libpng reports errors by a long jump back into WritePng; the message is kept on the way.
extern "C" void KeepError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

extern "C" void IgnoreWarning(png_structp, png_const_charp) {}

bool IsAscii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The file's chunks and rows; `chunks` are made by the caller, so that no object with a
// destructor lives across libpng's jump.
TPngResult WriteChunks(std::FILE* file, const TRgbImage& image, png_text* chunks, int count,
                       std::string& error) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, KeepError, IgnoreWarning);
  if (!png) {
    error = "out of memory";
    return TPngResult::Failed;
  }
  png_infop info = png_create_info_struct(png);
  // Only plain values live across the jump.
  volatile TPngResult result = TPngResult::Failed;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_text(png, info, chunks, count);
    png_write_info(png, info);
    result = TPngResult::Written;
    for (int row = 0; row < image.Height(); ++row) {
      if (StopRequested()) {
        result = TPngResult::Stopped;
        break;
      }
      png_write_row(png, image.Row(row));
    }
    if (result == TPngResult::Written) png_write_end(png, info);
  } else if (!info) {
    error = "out of memory";
  } else {
    result = TPngResult::Failed;
  }
  png_destroy_write_struct(&png, &info);
  return result;
}

}  // namespace

TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::string& description,
                    std::string& error) {
  return WritePng(file, image, {{"Software", "quindel-render"}, {"Description", description}},
                  error);
}

TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::vector<TPngText>& texts,
                    std::string& error) {
  std::vector<png_text> chunks(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    chunks[i].compression =
        IsAscii(texts[i].Value) ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(texts[i].Key.c_str());
    chunks[i].text = const_cast<char*>(texts[i].Value.c_str());
  }
  return WriteChunks(file, image, chunks.data(), int(chunks.size()), error);
}
