#include "view/win.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

#include "platform/dc.h"
#include "platform/pen.h"
#include "view/digit_generator.h"
#include "view/fit_view.h"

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
  PickReady = BatchDone = Dragging = false;
  ParamChanged = true;
  FullRepaint = Frozen = false;
  ColorMode = true;

  ZRe = ZIm = 0;
  BRe = BIm = 0;

  Iterations = 5000;
  ParamWidth = 400;
  ParamHeight = 400;
  JuliaWidth = 500;
  JuliaHeight = 400;

  FitView(ParamXMin, ParamYMax, ParamXMax, ParamYMin, ParamWidth, ParamHeight, -1, 1, 1, -1);
  FitView(JuliaXMin, JuliaYMax, JuliaXMax, JuliaYMin, JuliaWidth, JuliaHeight, -2, 2, 3, -2);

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
  const int PW = ParamWidth, PH = ParamHeight, JW = JuliaWidth, JH = JuliaHeight;
  const int Wi = PW + JW + 3;
  const int Hi = std::max(PH, JH) + 2;

  Image.reset();
  Image = SimpleDIB::Create(Wi, Hi);
  if (!Image) {
    MessageBox("Error in creating Image", nullptr, MB_OK);
    return;
  }
  TMemoryDC& dc = Image->Dc;

  dc.PatBlt(0, 0, Wi, Hi, TRasterOp::PatCopy);

  dc.SelectObject(TPen(TColor(0, 0, 255), 1, TPenStyle::Solid));
  dc.MoveToEx(0, 0);
  dc.LineTo(Wi, 0);
  dc.MoveToEx(0, PH + 1);
  dc.LineTo(PW + 2, PH + 1);
  dc.MoveToEx(PW + 1, JH + 1);
  dc.LineTo(PW + JW + 3, JH + 1);
  dc.MoveToEx(0, 0);
  dc.LineTo(0, PH + 2);
  dc.MoveToEx(PW + 1, 0);
  dc.LineTo(PW + 1, Hi);
  dc.MoveToEx(PW + JW + 2, 0);
  dc.LineTo(PW + JW + 2, JH + 2);

  JuliaScaleX = JW / (JuliaXMax - JuliaXMin);
  JuliaScaleY = JH / (JuliaYMax - JuliaYMin);

  // The guide circles' boxes: the division first, then the multiplication, truncated.
  auto circle = [&](double r) {
    TRect box;
    if (TruncateToInt((-r - ParamXMin) / (ParamXMax - ParamXMin) * PW, box.left) &&
        TruncateToInt((r - ParamYMax) / (ParamYMin - ParamYMax) * PH, box.top) &&
        TruncateToInt((r - ParamXMin) / (ParamXMax - ParamXMin) * PW, box.right) &&
        TruncateToInt((-r - ParamYMax) / (ParamYMin - ParamYMax) * PH, box.bottom))
      dc.Arc(box, TPoint{0, 0}, TPoint{0, 0});
  };
  dc.SelectObject(TPen(TColor(0, 0, 0), 1, TPenStyle::Solid));
  circle(1.0);
  dc.SelectObject(TPen(TColor(0, 255, 0), 1, TPenStyle::Solid));
  circle(0.707);

  if (IsWindow()) Invalidate(false);
}

TRect TWin::StatusRect() const {
  // Without an image (its creation failed) the height follows from the pane sizes.
  const int Hi = Image ? Image->GetInfo().Header.Height : std::max(ParamHeight, JuliaHeight) + 2;
  return TRect(8, Hi + 8, 808, Hi + 24);
}

void TWin::Paint(TDC& dc, bool, TRect&) {
  if (!Image) return;
  if (BatchDone) {
    PickReady = true;
    BatchDone = false;
    FullRepaint = true;
  }
  if (!FullRepaint && ParamChanged) return;
  FullRepaint = false;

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
