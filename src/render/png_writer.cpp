#include "render/png_writer.h"

#include <png.h>

#include "render/stop_request.h"

namespace {

// libpng reports errors by a long jump back into WritePng; the message is kept on the way.
extern "C" void KeepError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

extern "C" void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::string& description,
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
    png_text text[2] = {};
    text[0].compression = PNG_TEXT_COMPRESSION_NONE;
    text[0].key = const_cast<char*>("Software");
    text[0].text = const_cast<char*>("quindel-render");
    text[1].compression = PNG_TEXT_COMPRESSION_NONE;
    text[1].key = const_cast<char*>("Description");
    text[1].text = const_cast<char*>(description.c_str());
    png_set_text(png, info, text, 2);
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
