#include "view/win.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "engine/digit_generator.h"
#include "platform/dc.h"
#include "platform/pen.h"
#include "platform/raster.h"

namespace {

// Truncates toward zero; false when the value lies beyond what an ellipse's box may hold
// (or is not a number), which leaves the circle out.
bool TruncateToBox(double v, int64_t& out) {
  const double t = std::trunc(v);
  if (!(t >= -double(MaxEllipseCoordinate) && t <= double(MaxEllipseCoordinate))) return false;
  out = int64_t(t);
  return true;
}

}  // namespace

const TResponseTable<TWin> TWin::ResponseTable = {
    TResponseTable<TWin>::CommandWithId(10, &TWin::CmMenu),
    TResponseTable<TWin>::CommandWithId(20, &TWin::CmMenu),
    TResponseTable<TWin>::CommandWithId(30, &TWin::CmMenu),
    TResponseTable<TWin>::Mouse(TEventKind::LButtonDown, &TWin::EvLButtonDown),
    TResponseTable<TWin>::Mouse(TEventKind::RButtonDown, &TWin::EvRButtonDown),
    TResponseTable<TWin>::Mouse(TEventKind::LButtonUp, &TWin::EvLButtonUp),
    TResponseTable<TWin>::Mouse(TEventKind::MouseMove, &TWin::EvMouseMove),
    TResponseTable<TWin>::Command(40, &TWin::CmZoom),
    TResponseTable<TWin>::Command(50, &TWin::CmUnZoom),
};

bool TWin::Dispatch(const TEvent& ev) {
  return ResponseTable.Dispatch(*this, ev) || TWindow::Dispatch(ev);
}

TWin::TWin() : TWindow(nullptr, nullptr) {
  Image = nullptr;
  Handshake = TPickHandshake{};
  Dragging = Frozen = false;
  ColorMode = true;

  Orbit = TOrbit{0, 0};
  BRe = BIm = 0;

  Iterations = 5000;
  Layout = TPaneLayout{400, 400, 500, 400};

  ParamView = FitView(Layout.ParamSize(), -1, 1, 1, -1);
  JuliaView = FitView(Layout.JuliaSize(), -2, 2, 3, -2);

  StatusText = std::make_unique<char[]>(StatusTextSize);
  std::strcpy(StatusText.get(), "Hello");

  DigitGenerator().Seed(static_cast<uint32_t>(std::time(nullptr)));

  Rebuild();
}

TWin::~TWin() {
  Image.reset();
  StatusText.reset();
}

bool TWin::Rebuild() {
  const int Wi = Layout.ImageWidth();
  const int Hi = Layout.ImageHeight();

  // An image of the right size is drawn over; another is made before the old one goes, so
  // that the view keeps the old one when the new one cannot be had.
  if (!Image || Image->Width() != Wi || Image->Height() != Hi) {
    std::unique_ptr<SimpleDIB> image = SimpleDIB::Create(Wi, Hi);
    if (!image) {
      MessageBox("Error in creating Image", nullptr, MB_OK);
      return false;
    }
    Image = std::move(image);
  }
  TMemoryDC& dc = Image->Dc;

  dc.PatBlt(0, 0, Wi, Hi, TRasterOp::PatCopy);

  dc.SelectObject(TPen(TColor(0, 0, 255), 1, TPenStyle::Solid));
  for (const TFrameLine& line : Layout.FrameLines()) {
    dc.MoveToEx(line.From.x, line.From.y);
    dc.LineTo(line.To.x, line.To.y);
  }

  SetJuliaScales();

  // The guide circles' boxes, truncated toward zero.
  auto circle = [&](double r) {
    const TPlanePoint topLeft = PanePosition(ParamView, Layout.ParamSize(), -r, r);
    const TPlanePoint bottomRight = PanePosition(ParamView, Layout.ParamSize(), r, -r);
    TRect64 box;
    if (TruncateToBox(topLeft.Re, box.left) && TruncateToBox(topLeft.Im, box.top) &&
        TruncateToBox(bottomRight.Re, box.right) && TruncateToBox(bottomRight.Im, box.bottom))
      dc.Arc(box, TPoint{0, 0}, TPoint{0, 0});
  };
  dc.SelectObject(TPen(TColor(0, 0, 0), 1, TPenStyle::Solid));
  circle(1.0);
  dc.SelectObject(TPen(TColor(0, 255, 0), 1, TPenStyle::Solid));
  circle(0.707);

  if (IsWindow()) Invalidate();
  return true;
}

TRect TWin::StatusRect() const {
  return Layout.StatusRect();
}

TParamValues TWin::GetParameters() const {
  return TParamValues{Layout.ParamWidth,  Layout.ParamHeight, Layout.JuliaWidth,
                      Layout.JuliaHeight, ColorMode,          Iterations};
}

void TWin::SetParameters(const TParamValues& v) {
  const TPaneLayout sizes{v.ParamWidth, v.ParamHeight, v.JuliaWidth, v.JuliaHeight};
  Iterations = v.Iterations;
  if (sizes == Layout && v.ColorMode == ColorMode) return;
  const TPaneLayout oldLayout = Layout;
  const bool oldColorMode = ColorMode;
  Layout = sizes;
  ColorMode = v.ColorMode;
  if (!Rebuild() && Image) {
    // No image for the new sizes: the view goes on as it was.
    Layout = oldLayout;
    ColorMode = oldColorMode;
    return;
  }
  Handshake.Rebuilt();
}

void TWin::SetJuliaScales() {
  JuliaScaleX = ScaleX(JuliaView, Layout.JuliaSize());
  JuliaScaleY = ScaleY(JuliaView, Layout.JuliaSize());
}

void TWin::Paint(TDC& dc) {
  if (!Image) return;
  if (!Handshake.Paint()) return;

  dc.SelectObject(*Image->Palette);
  dc.RealizePalette();
  const int Wi = Image->GetInfo().Header.Width;
  const int Hi = Image->GetInfo().Header.Height;
  dc.SetDIBitsToDevice(TRect(0, 0, Wi, Hi), TPoint{0, 0}, 0, Hi, Image->GetBits(), Image->GetInfo(),
                       Image->Usage());
  // The rest of the client area, the status line's rectangle with it, is white under the text:
  // neither an older text nor the picture of a larger image stays there.
  const TRect client = GetClientRect();
  if (client.right > Wi) dc.PatBlt(Wi, 0, client.right - Wi, client.bottom, TRasterOp::Whiteness);
  if (client.bottom > Hi) dc.PatBlt(0, Hi, Wi, client.bottom - Hi, TRasterOp::Whiteness);
  dc.DrawText(StatusText.get(), -1, StatusRect(), DT_TOPLEFT);
  // The copy wiped the selection outline where it was painted: draw it there again, so the
  // outline on the screen stays whole and the next XOR drawing still removes it.
  if (Dragging) DrawSelectionOn(dc);
}
