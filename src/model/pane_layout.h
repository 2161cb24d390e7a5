#pragma once

// Where everything lies in the view's image and client area, from the four pane sizes.
// Image pixels and client pixels coincide: x to the right, y downward, (0, 0) top-left.

#include <algorithm>
#include <array>

#include "engine/plane_view.h"
#include "platform/geometry.h"

// The two panes: the parameter pane (the b-plane) and the Julia pane (the z-plane).
enum class TPane { Param = 0, Julia = 1 };

// One frame line, drawn from From to To with To itself left out.
struct TFrameLine {
  TPoint From;
  TPoint To;
};

struct TPaneLayout {
  int ParamWidth = 400;
  int ParamHeight = 400;
  int JuliaWidth = 500;
  int JuliaHeight = 400;

  friend bool operator==(const TPaneLayout&, const TPaneLayout&) = default;

  int ImageWidth() const { return ParamWidth + JuliaWidth + 3; }
  int ImageHeight() const { return std::max(ParamHeight, JuliaHeight) + 2; }

  // The panes' pixels: the parameter pane at columns 1 .. PW, rows 1 .. PH; the Julia pane
  // at columns PW + 2 .. PW + JW + 1, rows 1 .. JH.
  TRect ParamPane() const { return TRect(1, 1, ParamWidth + 1, ParamHeight + 1); }
  TRect JuliaPane() const {
    return TRect(ParamWidth + 2, 1, ParamWidth + JuliaWidth + 2, JuliaHeight + 1);
  }
  TPaneSize ParamSize() const { return TPaneSize{double(ParamWidth), double(ParamHeight)}; }
  TPaneSize JuliaSize() const { return TPaneSize{double(JuliaWidth), double(JuliaHeight)}; }
  TRect Pane(TPane pane) const { return pane == TPane::Param ? ParamPane() : JuliaPane(); }
  TPaneSize Size(TPane pane) const { return pane == TPane::Param ? ParamSize() : JuliaSize(); }

  // The six frame lines, in drawing order: top, bottom of the parameter pane, bottom of the
  // Julia pane, left, middle, right of the Julia pane.
  std::array<TFrameLine, 6> FrameLines() const {
    const int PW = ParamWidth, PH = ParamHeight, JW = JuliaWidth, JH = JuliaHeight;
    const int Wi = ImageWidth(), Hi = ImageHeight();
    return {{{{0, 0}, {Wi, 0}},
             {{0, PH + 1}, {PW + 2, PH + 1}},
             {{PW + 1, JH + 1}, {PW + JW + 3, JH + 1}},
             {{0, 0}, {0, PH + 2}},
             {{PW + 1, 0}, {PW + 1, Hi}},
             {{PW + JW + 2, 0}, {PW + JW + 2, JH + 2}}}};
  }

  // The status line: 800 by 16 pixels, 8 below the image and 8 from the left.
  TRect StatusRect() const {
    const int Hi = ImageHeight();
    return TRect(8, Hi + 8, 808, Hi + 24);
  }

  // The range of client columns over which a drag in a pane may stretch its selection: the
  // parameter pane admits its right frame column, the Julia pane stops at its last column.
  int DragMinX(TPane pane) const { return pane == TPane::Param ? 1 : ParamWidth + 2; }
  int DragMaxX(TPane pane) const {
    return pane == TPane::Param ? ParamWidth + 1 : ParamWidth + JuliaWidth + 1;
  }

  // A client point as a pane offset: the pane's first column and row are 0.
  TPaneSelection SelectionOffsets(TPane pane, int x0, int y0, int x1) const {
    const TRect p = Pane(pane);
    return TPaneSelection{double(x0 - p.left), double(x1 - p.left), double(y0 - p.top)};
  }
};
