#include "render_test_support.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string_view>

#include "render/attractor_renderer.h"
#include "render/locus_renderer.h"

TRenderOptions OptionsFor(const std::vector<std::string>& args) {
  std::vector<std::string_view> views(args.begin(), args.end());
  views.push_back("-o");
  views.push_back("unused.png");
  const TParsedOptions parsed = ParseRenderOptions(views, 2);
  EXPECT_TRUE(parsed.Ok) << parsed.Error;
  return parsed.Options;
}

TRgbImage RenderFor(const std::vector<std::string>& args) {
  const TRenderOptions options = OptionsFor(args);
  TProgressBar quiet(stderr, false);
  return options.Kind == TPictureKind::Attractor ? RenderAttractor(options, 20240601, quiet)
                                                 : RenderLocus(options, quiet);
}

TRgbImage ReadPng(const std::string& path) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
  png.format = PNG_FORMAT_RGB;
  TRgbImage image(int(png.width), int(png.height), {0, 0, 0});
  if (!png_image_finish_read(&png, nullptr, image.Row(0), 0, nullptr)) return {};
  return image;
}

double ColumnCentre(const TPlaneView& view, int width, int column) {
  return view.XMin + (column + 0.5) * (view.XMax - view.XMin) / width;
}

double RowCentre(const TPlaneView& view, int height, int row) {
  return view.YMax - (row + 0.5) * (view.YMax - view.YMin) / height;
}
