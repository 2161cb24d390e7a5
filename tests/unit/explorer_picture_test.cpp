// The picture of what the Julia pane shows, which Save picture, Render picture and Copy
// position ask the model for: b, the Julia view, four times the pane and the colour mode's
// style, and how closely its numbers are to be written, whatever changed them.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/number_text.h"
#include "explorer_fixture.h"
#include "model/explorer.h"

namespace {

struct PictureCase {
  const char* name;
  std::function<void(TExplorer&)> change;
  TPictureRequest expected;
};

const TPlaneView JuliaStart{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
const TPlaneView Reversed{.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2};
// The view made from pixels is written to a thousandth of the Julia pane's pixel (5 / 500);
// one typed, in full.
const double StartTolerance = 5.0 / 500 * PixelShare;

TEST(ExplorerPicture, ThePanesPictureFourTimesLargerInTheColourModesStyle) {
  const PictureCase cases[] = {
      {"at start",
       [](TExplorer&) {},
       {.View = JuliaStart,
        .ViewTolerance = StartTolerance,
        .Width = 2000,
        .Height = 1600,
        .Style = TAttractorStyle::Halves}},
      {"a picked b",
       [](TExplorer& e) { e.SetParameter(0.5, -0.25); },
       {.BRe = 0.5,
        .BIm = -0.25,
        .View = JuliaStart,
        .ViewTolerance = StartTolerance,
        .Width = 2000,
        .Height = 1600,
        .Style = TAttractorStyle::Halves}},
      {"the exact picture shown",
       [](TExplorer& e) { e.ShowExact(true); },
       {.View = JuliaStart,
        .ViewTolerance = StartTolerance,
        .Width = 2000,
        .Height = 1600,
        .Style = TAttractorStyle::Halves,
        .Method = TAttractorMethod::Exact}},
      {"a b outside the disc becomes 0",
       [](TExplorer& e) { e.SetParameter(1, 0); },
       {.View = JuliaStart,
        .ViewTolerance = StartTolerance,
        .Width = 2000,
        .Height = 1600,
        .Style = TAttractorStyle::Halves}},
      // b made from a pixel of the parameter pane (-1 .. 1 over 400), to be written to a
      // thousandth of it.
      {"b picked at a pixel",
       [](TExplorer& e) { e.PickParameter(300, 100); },
       {.BRe = 0.5,
        .BIm = 0.5,
        .View = JuliaStart,
        .BTolerance = 2.0 / 400 * PixelShare,
        .ViewTolerance = StartTolerance,
        .Width = 2000,
        .Height = 1600,
        .Style = TAttractorStyle::Halves}},
      {"colour mode off",
       [](TExplorer& e) { e.SetParameters(With(e, [](TParamValues& v) { v.ColorMode = false; })); },
       {.View = JuliaStart,
        .ViewTolerance = StartTolerance,
        .Width = 2000,
        .Height = 1600,
        .Style = TAttractorStyle::Plain}},
      {"new pane sizes",
       [](TExplorer& e) {
         e.SetParameters(With(e, [](TParamValues& v) {
           v.JuliaWidth = 123;
           v.JuliaHeight = 45;
           v.ParamWidth = 300;
         }));
       },
       {.View = JuliaStart,
        .ViewTolerance = 5.0 / 123 * PixelShare,
        .Width = 492,
        .Height = 180,
        .Style = TAttractorStyle::Halves}},
      {"a reversed Julia view, as shown",
       [](TExplorer& e) { e.SetViews(std::nullopt, Reversed); },
       {.View = Reversed,
        .ViewTolerance = StartTolerance,
        .Width = 2000,
        .Height = 1600,
        .Style = TAttractorStyle::Halves}},
      {"Go to",
       [](TExplorer& e) {
         e.GoTo(TGoToTarget{-0.3, 0.6, TPlaneView{.XMin = 0, .XMax = 1, .YMax = 0.8, .YMin = 0}});
       },
       {.BRe = -0.3,
        .BIm = 0.6,
        .View = {.XMin = 0, .XMax = 1, .YMax = 0.8, .YMin = 0},
        .Width = 2000,
        .Height = 1600,
        .Style = TAttractorStyle::Halves}},
  };
  for (const PictureCase& c : cases) {
    TExplorer e;
    c.change(e);
    EXPECT_EQ(e.JuliaPicture(), c.expected) << c.name;
  }
}

}  // namespace
