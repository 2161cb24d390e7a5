// quindel-render draws the command line the explorer writes for its Julia pane as the pane
// shows it, a view turned by a leftward drag included: the same pixels lit, in the same
// colours. The two follow orbits of
// their own digits, so the pictures are compared once both are complete: they may differ only
// where the two halves of the set meet, which quindel-render draws yellow and the pane in
// either half's colour.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "model/explorer.h"
#include "model/render_command.h"
#include "model/saved_picture.h"
#include "render/attractor_renderer.h"
#include "render/render_options.h"

namespace {

constexpr TRgb White{255, 255, 255};
constexpr TRgb Green{0, 255, 0};
constexpr TRgb Red{255, 0, 0};
constexpr TRgb Yellow{255, 255, 0};

struct TComparison {
  long Lit = 0;        // in the pane
  long Differing = 0;  // lit in one and not the other, or in other colours
};

TComparison Compare(const TRgbImage& pane, const TRgbImage& rendered) {
  TComparison c;
  for (int row = 0; row < pane.Height(); ++row) {
    for (int column = 0; column < pane.Width(); ++column) {
      const TRgb a = pane.At(column, row), b = rendered.At(column, row);
      c.Lit += !(a == White);
      const bool overlap = b == Yellow && (a == Green || a == Red);
      c.Differing += !(a == b) && !overlap;
    }
  }
  return c;
}

// The explorer's pane after `batches` batches, and the picture that quindel-render draws for
// the command line the explorer writes for it (Copy position's, the saved text's and Render
// picture's), at the pane's size and with as many points.
struct TPictures {
  TRgbImage Pane;
  TRgbImage Rendered;
};

TPictures Draw(TExplorer& e, int batches) {
  for (int i = 0; i < batches; ++i) e.RunBatch();
  TPictureRequest picture = e.JuliaPicture();
  picture.Width = e.Layout().JuliaWidth;
  picture.Height = e.Layout().JuliaHeight;
  picture.PointsPerPixel =
      uint64_t(batches) * uint64_t(e.Iterations()) / (uint64_t(picture.Width) * picture.Height);
  const std::vector<std::string> words = RenderCommandArguments(picture, "unused.png");
  const TParsedOptions parsed =
      ParseRenderOptions(std::vector<std::string_view>(words.begin(), words.end()), 2);
  EXPECT_TRUE(parsed.Ok) << parsed.Error;
  TProgressBar quiet(stderr, false);
  return {PanePicture(*e.Image(), e.Layout().JuliaPane()),
          RenderAttractor(parsed.Options, 20240601, quiet)};
}

TEST(PanePicture, ReversedViewIsDrawnAsThePaneShowsIt) {
  TExplorer e;
  e.SetParameter(0.5, 0.5);
  // The drag to the left in the Julia pane that turns the view, then Zoom.
  ASSERT_TRUE(e.BeginSelection(TPoint{752, 251}));
  e.MoveSelection(TPoint{652, 200});
  ASSERT_TRUE(e.EndSelection());
  ASSERT_TRUE(e.Zoom());
  ASSERT_GT(e.JuliaView().XMin, e.JuliaView().XMax);
  ASSERT_GT(e.JuliaView().YMin, e.JuliaView().YMax);

  const TPictures p = Draw(e, 4000);
  const TComparison c = Compare(p.Pane, p.Rendered);
  EXPECT_GT(c.Lit, 50000);
  // The boundary between the halves is about 1 % of the set's pixels.
  EXPECT_LT(c.Differing, c.Lit / 40) << c.Differing << " of " << c.Lit << " lit pixels differ";
}

TEST(PanePicture, UprightViewIsDrawnAsThePaneShowsIt) {
  TExplorer e;
  e.SetParameter(0.5, 0.5);
  const TPictures p = Draw(e, 4000);
  const TComparison c = Compare(p.Pane, p.Rendered);
  EXPECT_GT(c.Lit, 20000);
  EXPECT_LT(c.Differing, c.Lit / 40) << c.Differing << " of " << c.Lit << " lit pixels differ";
}

}  // namespace
