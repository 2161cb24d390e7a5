// One rule for a view that can be drawn, and every front end keeps it: the panes (a zoom or a
// step of the history is refused by SetViews), Go to and quindel-render take and refuse the
// same views, at the edges of the doubles as well as anywhere else.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "engine/plane_view.h"
#include "model/explorer.h"
#include "model/go_to.h"
#include "render/render_options.h"

namespace {

// A rectangle as a user gives it: XMIN, XMAX, YMIN, YMAX, for a pane or picture of W x H.
struct TDrawableCase {
  const char* Name;
  int Width, Height;
  double XMin, XMax, YMin, YMax;
  bool Drawable;
};

// n doubles up from v.
double Up(double v, int n) {
  for (int i = 0; i < n; ++i) v = std::nextafter(v, INFINITY);
  return v;
}

const std::vector<TDrawableCase> Cases = {
    {"ordinary", 500, 400, -2, 3, -2, 2, true},
    // The range times the pixel count passes the largest double; the widened view does not.
    {"range over the largest double's share of a pixel", 2000, 1600, -1e305, 1e305, -1e305, 1e305,
     true},
    {"range near the largest double, square", 1000, 1000, -8e307, 8e307, -8e307, 8e307, true},
    {"widened past the largest double", 2000, 1000, -8e307, 8e307, -8e307, 8e307, false},
    {"distance beyond the largest double", 500, 400, -1e308, 1e308, -1e308, 1e308, false},
    // Subnormal ranges hold a double a pixel, but no finite number of pixels per unit.
    {"subnormal range", 1000, 1000, 0, 1e-320, 0, 1e-320, false},
    {"subnormal range, one pixel", 1, 1, 0, 5e-324, 0, 5e-324, false},
    {"least ranges whose scale is finite", 1000, 1000, 0, 6e-306, 0, 6e-306, true},
    {"ranges whose scale passes the largest double", 1000, 1000, 0, 5e-306, 0, 5e-306, false},
    {"tiny normal range", 1000, 1000, 1e-300, 2e-300, 1e-300, 2e-300, true},
    // One step of the doubles is one pixel's worth, and no more.
    {"one step, one pixel", 1, 1, 0.5, Up(0.5, 1), 0.5, Up(0.5, 1), true},
    {"one step, two pixels", 2, 2, 0.5, Up(0.5, 1), 0.5, Up(0.5, 1), false},
    {"one step, a thousand pixels", 1000, 1000, 0.5, Up(0.5, 1), 0.5, Up(0.5, 1), false},
    {"a double a column", 1000, 1000, 1, Up(1, 1000), 1, Up(1, 1000), true},
    {"a double short", 1000, 1000, 1, Up(1, 999), 1, Up(1, 999), false},
};

std::string CaseText(const TDrawableCase& c) {
  return std::string(c.Name) + " at " + std::to_string(c.Width) + "x" + std::to_string(c.Height);
}

// quindel-render's view for the case, or nothing when it refuses it.
std::optional<TPlaneView> RenderView(const TDrawableCase& c) {
  const std::string view = NumberText(c.XMin) + "," + NumberText(c.XMax) + "," +
                           NumberText(c.YMin) + "," + NumberText(c.YMax);
  const std::string size = std::to_string(c.Width) + "x" + std::to_string(c.Height);
  const TParsedOptions p = ParseRenderOptions(
      {"attractor", "0.5,0.5", "--view", view, "--size", size, "-o", "x.png"}, 1);
  if (!p.Ok) return std::nullopt;
  return p.Options.View;
}

// Go to's view for the case, or nothing when it refuses it.
std::optional<TPlaneView> GoToView(const TDrawableCase& c) {
  const TGoToTexts texts = {
      "0.5", "0.5", NumberText(c.XMin), NumberText(c.XMax), NumberText(c.YMin), NumberText(c.YMax)};
  const TGoToResult r = ReadGoTo(texts, TPaneSize{double(c.Width), double(c.Height)});
  if (!r.Ok) return std::nullopt;
  return r.Target.JuliaView;
}

TEST(DrawableView, EveryFrontEndTakesAndRefusesTheSameViews) {
  for (const TDrawableCase& c : Cases) {
    const TPaneSize pane{double(c.Width), double(c.Height)};
    const TPlaneView squared = SquareView({c.XMin, c.XMax, c.YMax, c.YMin}, pane);
    EXPECT_EQ(IsUsableView(squared, pane), c.Drawable) << CaseText(c);

    // The Julia pane of that size, as a zoom or a step of the history sets its view.
    TPaneLayout layout;
    layout.JuliaWidth = c.Width;
    layout.JuliaHeight = c.Height;
    TExplorer explorer(layout);
    const TPlaneView before = explorer.JuliaView();
    EXPECT_EQ(explorer.SetViews(std::nullopt, squared), c.Drawable) << CaseText(c);
    EXPECT_EQ(explorer.JuliaView(), c.Drawable ? squared : before) << CaseText(c);

    const std::optional<TPlaneView> goTo = GoToView(c);
    const std::optional<TPlaneView> render = RenderView(c);
    EXPECT_EQ(goTo.has_value(), c.Drawable) << "Go to: " << CaseText(c);
    EXPECT_EQ(render.has_value(), c.Drawable) << "quindel-render: " << CaseText(c);
    // What they take, they show as the rule allows.
    if (goTo) {
      EXPECT_TRUE(IsUsableView(*goTo, pane)) << CaseText(c);
    }
    if (render) {
      EXPECT_TRUE(IsUsableView(*render, pane)) << CaseText(c);
    }
  }
}

}  // namespace
