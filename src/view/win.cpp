#include "view/win.h"

#include <climits>
#include <cstring>
#include <ctime>

#include "engine/digit_generator.h"
#include "platform/dc.h"
#include "platform/pen.h"

namespace {

// Truncates toward zero; false when the value has no int (a deep zoom's circle boxes).
bool TruncateToInt(double v, int& out) {
  if (!(v > double(INT_MIN) - 1.0 && v < double(INT_MAX) + 1.0)) return false;
  out = int(v);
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

void TWin::Rebuild() {
  const int Wi = Layout.ImageWidth();
  const int Hi = Layout.ImageHeight();

  Image.reset();
  Image = SimpleDIB::Create(Wi, Hi);
  if (!Image) {
    MessageBox("Error in creating Image", nullptr, MB_OK);
    return;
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
    TRect box;
    if (TruncateToInt(topLeft.Re, box.left) && TruncateToInt(topLeft.Im, box.top) &&
        TruncateToInt(bottomRight.Re, box.right) && TruncateToInt(bottomRight.Im, box.bottom))
      dc.Arc(box, TPoint{0, 0}, TPoint{0, 0});
  };
  dc.SelectObject(TPen(TColor(0, 0, 0), 1, TPenStyle::Solid));
  circle(1.0);
  dc.SelectObject(TPen(TColor(0, 255, 0), 1, TPenStyle::Solid));
  circle(0.707);

  if (IsWindow()) Invalidate(false);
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
  Layout = sizes;
  ColorMode = v.ColorMode;
  Handshake.Rebuilt();
  Rebuild();
}

void TWin::SetJuliaScales() {
  JuliaScaleX = ScaleX(JuliaView, Layout.JuliaSize());
  JuliaScaleY = ScaleY(JuliaView, Layout.JuliaSize());
}

void TWin::Paint(TDC& dc, bool, TRect&) {
  if (!Image) return;
  if (!Handshake.Paint()) return;

  dc.SelectObject(*Image->Palette, false);
  dc.RealizePalette();
  const int Wi = Image->GetInfo().Header.Width;
  const int Hi = Image->GetInfo().Header.Height;
  dc.SetDIBitsToDevice(TRect(0, 0, Wi, Hi), TPoint{0, 0}, 0, Hi, Image->GetBits(), Image->GetInfo(),
                       Image->Usage());
  dc.DrawText(StatusText.get(), -1, StatusRect(), DT_TOPLEFT);
  // The copy wiped the selection outline where it was painted: draw it there again, so the
  // outline on the screen stays whole and the next XOR drawing still removes it.
  if (Dragging) DrawSelectionOn(dc);
}
