/*
 * Copies a pane out of the palette image as RGB pixels, and writes such a picture with its texts
 * to a PNG file. The file takes its final name only in Commit, after WritePng has reported
 * success.
 */
#include "model/saved_picture.h"

#include "render/output_file.h"
#include "render/png_writer.h"

TRgbImage PanePicture(const SimpleDIB& image, const TRect& pane) {
  TRgbImage picture(pane.Width(), pane.Height(), TRgb{255, 255, 255});
  const TPaletteEntries& colours = image.Palette->GetEntries();
  for (int row = 0; row < pane.Height(); ++row) {
    // The pane must lie inside the image, as Row checks no bounds.
    const uint8_t* const line = image.Row(pane.top + row);
    for (int column = 0; column < pane.Width(); ++column) {
      const TPaletteEntry& c = colours[line[pane.left + column]];
      picture.Set(column, row, TRgb{c.Red, c.Green, c.Blue});
    }
  }
  return picture;
}

std::string SavePicture(const TRgbImage& picture, const std::vector<TPictureText>& texts,
                        const std::string& path) {
  std::vector<TPngText> chunks;
  chunks.reserve(texts.size());
  for (const TPictureText& text : texts) chunks.push_back({text.Key, text.Value});
  TOutputFile output(path);
  if (!output.Open()) return output.Error();
  std::string error;
  if (WritePng(output.Stream(), picture, chunks, error) != TPngResult::Written) {
    output.Discard();
    // A result other than Written may come with no error text, and "stopped" then stands in for
    // the reason.
    return "cannot write " + output.Name() + ": " + (error.empty() ? "stopped" : error);
  }
  if (!output.Commit()) return output.Error();
  return {};
}
