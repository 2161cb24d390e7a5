// quindel-render draws a view as the explorer's Julia pane shows it, a view turned by a
// leftward drag included: the same pixels lit, in the same colours. The two follow orbits of
// their own digits, so the pictures are compared once both are complete: they may differ only
// where the two halves of the set meet, which quindel-render draws yellow and the pane in
// either half's colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/plane_view.h"
#include "model/explorer.h"
#include "model/saved_picture.h"
#include "render_test_support.h"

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

// The explorer's pane for b after `batches` batches, and quindel-render's picture of the same
// b, view and size with as many points.
struct TPictures {
  TRgbImage Pane;
  TRgbImage Rendered;
  TPlaneView View;
};

TPictures Draw(TExplorer& e, int batches) {
  for (int i = 0; i < batches; ++i) e.RunBatch();
  const TPaneLayout& layout = e.Layout();
  const TPlaneView& v = e.JuliaView();
  const std::string view = NumberText(v.XMin) + "," + NumberText(v.XMax) + "," +
                           NumberText(v.YMin) + "," + NumberText(v.YMax);
  const std::string size =
      std::to_string(layout.JuliaWidth) + "x" + std::to_string(layout.JuliaHeight);
  const std::string points = std::to_string(uint64_t(batches) * uint64_t(e.Iterations()));
  return {PanePicture(*e.Image(), layout.JuliaPane()),
          RenderFor({"attractor", NumberText(e.BRe()) + "," + NumberText(e.BIm()), "--view", view,
                     "--size", size, "--points", points, "--style", "halves"}),
          v};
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
