#include "model/explorer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/digit_generator.h"
#include "engine/orbit.h"
#include "engine/parameter.h"
#include "platform/color.h"
#include "platform/pen.h"
#include "platform/raster.h"
#include "render/attractor_box.h"

namespace {

// Truncates toward zero; false when the value lies beyond what an ellipse's box may hold
// (or is not a number), which leaves the circle out.
bool TruncateToBox(double v, int64_t& out) {
  const double t = std::trunc(v);
  if (!(t >= -double(MaxEllipseCoordinate) && t <= double(MaxEllipseCoordinate))) return false;
  out = int64_t(t);
  return true;
}

// A selection narrower than this many pixels, or as narrow, opens no popup.
constexpr int PopupMinWidth = 5;

// The attractor's colours, where the image's palette (the system palette) holds them.
constexpr TPlotColours PlotColours{SystemIndex::Black, SystemIndex::Green, SystemIndex::Red};

// The views both panes start with, fitted to the panes' sizes.
TViewStep StartViews(const TPaneLayout& layout) {
  return TViewStep{FitView(layout.ParamSize(), -1, 1, 1, -1),
                   FitView(layout.JuliaSize(), -2, 2, 3, -2)};
}

// The wheel zooms by this factor per notch.
constexpr double WheelFactor = 2;

}  // namespace

TExplorer::TExplorer(const TPaneLayout& layout)
    : PaneLayout(layout),
      ParamPlane(StartViews(layout).ParamView),
      JuliaPlane(StartViews(layout).JuliaView),
      ViewHistory(TViewStep{ParamPlane, JuliaPlane}) {
  SetStatusText("Hello");
  Rebuild();
}

TExplorer::~TExplorer() = default;

double TExplorer::JuliaScaleX() const {
  return ScaleX(JuliaPlane, PaneLayout.JuliaSize());
}

double TExplorer::JuliaScaleY() const {
  return ScaleY(JuliaPlane, PaneLayout.JuliaSize());
}

TDamage TExplorer::TakeDamage() {
  return std::exchange(Damage, TDamage{});
}

bool TExplorer::TakeImageError() {
  return std::exchange(ImageError, false);
}

bool TExplorer::Rebuild() {
  const int Wi = PaneLayout.ImageWidth();
  const int Hi = PaneLayout.ImageHeight();

  // An image of the right size is drawn over; another is made before the old one goes, so
  // that the model keeps the old one when the new one cannot be had.
  if (!Picture || Picture->Width() != Wi || Picture->Height() != Hi) {
    std::unique_ptr<SimpleDIB> image = SimpleDIB::Create(Wi, Hi);
    if (!image) {
      ImageError = true;
      return false;
    }
    Picture = std::move(image);
  }
  TMemoryDC& dc = Picture->Dc;

  dc.PatBlt(0, 0, Wi, Hi, TRasterOp::PatCopy);

  // The map's members first (a new view or size starts it afresh: none are known yet), then the
  // frame and the circles over them.
  if (ShowsLocus) {
    Locus->Start(ParamPlane, PaneLayout);
    Locus->Paint(*Picture, PaneLayout.ParamPane());
  }

  dc.SelectObject(TPen(TColor(0, 0, 255), 1, TPenStyle::Solid));
  for (const TFrameLine& line : PaneLayout.FrameLines()) {
    dc.MoveToEx(line.From.x, line.From.y);
    dc.LineTo(line.To.x, line.To.y);
  }

  // The guide circles' boxes, truncated toward zero.
  auto circle = [&](double r) {
    const TPlanePoint topLeft = PanePosition(ParamPlane, PaneLayout.ParamSize(), -r, r);
    const TPlanePoint bottomRight = PanePosition(ParamPlane, PaneLayout.ParamSize(), r, -r);
    TRect64 box;
    if (TruncateToBox(topLeft.Re, box.left) && TruncateToBox(topLeft.Im, box.top) &&
        TruncateToBox(bottomRight.Re, box.right) && TruncateToBox(bottomRight.Im, box.bottom))
      dc.Arc(box, TPoint{0, 0}, TPoint{0, 0});
  };
  dc.SelectObject(TPen(TColor(0, 0, 0), 1, TPenStyle::Solid));
  circle(1.0);
  dc.SelectObject(TPen(TColor(0, 255, 0), 1, TPenStyle::Solid));
  circle(0.707);

  Damage.AddWhole();
  Watch.PaneCleared();
  return true;
}

void TExplorer::ClearJuliaPane() {
  const TRect pane = PaneLayout.JuliaPane();
  if (Picture)
    Picture->Dc.PatBlt(pane.left, pane.top, pane.Width(), pane.Height(), TRasterOp::Whiteness);
  Watch.PaneCleared();
}

void TExplorer::PickParameter(int x, int y) {
  // The column and row themselves are the offsets, not x - 1 and y - 1.
  const TPlanePoint b = PickPoint(ParamPlane, PaneLayout.ParamSize(), x, y);
  SetParameter(b.Re, b.Im);
}

void TExplorer::SetParameter(double re, double im) {
  ClearJuliaPane();
  // On or outside the unit circle b becomes 0; so does a b that is not a number, which
  // only a view of a degenerate zoom can give.
  B = InsideUnitDisc(re, im) ? TPlanePoint{re, im} : TPlanePoint{0, 0};
  std::snprintf(Status.data(), Status.size(), "Re(b)=% 10f , Im(b)=% 10f", B.Re, B.Im);
  ResetOrbit(Z.ZRe, Z.ZIm);
  Flags.Pick();
  NoteReach();
}

void TExplorer::NoteReach() {
  // Every point the orbit plots lies in the attractor, within rounding: the box is widened by
  // a margin far above the rounding of the sums and far below any pane's pixel.
  const TPlaneView box = AttractorBox(B.Re, B.Im);
  const double margin =
      1e-9 * (1 + std::fabs(box.XMax - box.XMin) + std::fabs(box.YMax - box.YMin));
  const double left = std::min(JuliaPlane.XMin, JuliaPlane.XMax);
  const double right = std::max(JuliaPlane.XMin, JuliaPlane.XMax);
  const double bottom = std::min(JuliaPlane.YMin, JuliaPlane.YMax);
  const double top = std::max(JuliaPlane.YMin, JuliaPlane.YMax);
  JuliaPaneReachable = box.XMin - margin <= right && left <= box.XMax + margin &&
                       box.YMin - margin <= top && bottom <= box.YMax + margin;
}

void TExplorer::MovePointer(TPoint point) {
  if (!IsFrozen && PaneLayout.ParamPane().Contains(point) && Flags.PickReady)
    PickParameter(point.x, point.y);
}

void TExplorer::ToggleFreeze(TPoint point) {
  if (!PaneLayout.ParamPane().Contains(point)) return;
  IsFrozen = !IsFrozen;
  if (!IsFrozen) PickParameter(point.x, point.y);
}

bool TExplorer::BeginSelection(TPoint point) {
  if (IsDragging) return false;
  TPane pane;
  if (PaneLayout.ParamPane().Contains(point))
    pane = TPane::Param;
  else if (PaneLayout.JuliaPane().Contains(point))
    pane = TPane::Julia;
  else
    return false;
  IsDragging = true;
  Drag = TSelection{pane, point.x, point.y, point.x, point.y};
  return true;
}

void TExplorer::MoveSelection(TPoint point) {
  if (!IsDragging) return;
  const TPaneSize size = PaneLayout.Size(Drag.DragPane);
  Drag.DragX1 = std::max(std::min(point.x, PaneLayout.DragMaxX(Drag.DragPane)),
                         PaneLayout.DragMinX(Drag.DragPane));
  // The row follows from the column at the pane's aspect ratio; the pointer's y plays no part.
  const double row =
      std::floor(double(Drag.DragX1 - Drag.DragX0) * size.Height / size.Width + Drag.DragY0);
  Drag.DragY1 = int(std::max(std::min(row, size.Height + 1), 1.0));
}

bool TExplorer::EndSelection() {
  if (!IsDragging) return false;
  IsDragging = false;
  // The full repaint copies the whole image over the outline.
  RequestFullRepaint();
  return std::abs(Drag.DragX1 - Drag.DragX0) > PopupMinWidth;
}

void TExplorer::RequestFullRepaint() {
  Flags.RequestFullRepaint();
  Damage.AddWhole();
}

const TPlaneView& TExplorer::DragView() const {
  return Drag.DragPane == TPane::Param ? ParamPlane : JuliaPlane;
}

bool TExplorer::Zoom() {
  const TPlaneView view =
      ZoomView(DragView(), PaneLayout.Size(Drag.DragPane),
               PaneLayout.SelectionOffsets(Drag.DragPane, Drag.DragX0, Drag.DragY0, Drag.DragX1));
  if (Drag.DragPane == TPane::Param) return StepTo(view, std::nullopt);
  return StepTo(std::nullopt, view);
}

bool TExplorer::UnZoom() {
  const TPlaneView view =
      UnZoomView(DragView(), PaneLayout.Size(Drag.DragPane),
                 PaneLayout.SelectionOffsets(Drag.DragPane, Drag.DragX0, Drag.DragY0, Drag.DragX1));
  if (Drag.DragPane == TPane::Param) return StepTo(view, std::nullopt);
  return StepTo(std::nullopt, view);
}

bool TExplorer::StepTo(std::optional<TPlaneView> param, std::optional<TPlaneView> julia) {
  if (!SetViews(param, julia)) return false;
  ViewHistory.Push(TViewStep{ParamPlane, JuliaPlane});
  return true;
}

bool TExplorer::ShowCurrentStep() {
  const TViewStep& step = ViewHistory.Current();
  std::optional<TPlaneView> param, julia;
  if (step.ParamView != ParamPlane) param = step.ParamView;
  if (step.JuliaView != JuliaPlane) julia = step.JuliaView;
  return SetViews(param, julia);
}

bool TExplorer::Back() {
  if (!ViewHistory.Back()) return false;
  if (ShowCurrentStep()) return true;
  ViewHistory.Forward();
  return false;
}

bool TExplorer::Forward() {
  if (!ViewHistory.Forward()) return false;
  if (ShowCurrentStep()) return true;
  ViewHistory.Back();
  return false;
}

bool TExplorer::ResetViews() {
  const TViewStep start = StartViews(PaneLayout);
  return StepTo(start.ParamView, start.JuliaView);
}

bool TExplorer::WheelZoom(TPoint point, bool in) {
  if (IsDragging) return true;
  const double factor = in ? WheelFactor : 1 / WheelFactor;
  // The plane point at the pixel's centre stays put. Client column x of the parameter pane
  // shows its pane offsets x to x + 1 (a pick reads offset x there); the Julia pane's first
  // column shows offsets 0 to 1. Rows likewise.
  if (PaneLayout.ParamPane().Contains(point))
    return StepTo(
        WheelZoomView(ParamPlane, PaneLayout.ParamSize(), point.x + 0.5, point.y + 0.5, factor),
        std::nullopt);
  if (PaneLayout.JuliaPane().Contains(point)) {
    const TRect pane = PaneLayout.JuliaPane();
    return StepTo(std::nullopt,
                  WheelZoomView(JuliaPlane, PaneLayout.JuliaSize(), point.x - pane.left + 0.5,
                                point.y - pane.top + 0.5, factor));
  }
  return true;
}

bool TExplorer::GoTo(const TGoToTarget& target) {
  if (!StepTo(std::nullopt, target.JuliaView)) return false;
  IsFrozen = true;
  SetParameter(target.BRe, target.BIm);
  return true;
}

bool TExplorer::SetViews(std::optional<TPlaneView> param, std::optional<TPlaneView> julia) {
  // A view the pane could not show (its columns or rows would no longer pick points of their
  // own) is refused: the views, the image and the flags stay as they are.
  if (param && !IsUsableView(*param, PaneLayout.ParamSize())) return false;
  if (julia && !IsUsableView(*julia, PaneLayout.JuliaSize())) return false;
  if (julia) {
    JuliaPlane = *julia;
    NoteReach();
  }
  if (param) {
    ParamPlane = *param;
    Rebuild();
  } else if (julia) {
    ClearJuliaPane();
  }
  // The next paint shows the new view even while a pick still waits for its first batch: the
  // batches after it repaint the Julia pane and the status line only.
  if (param || julia) Flags.RequestFullRepaint();
  return true;
}

TParamValues TExplorer::GetParameters() const {
  return TParamValues{PaneLayout.ParamWidth,
                      PaneLayout.ParamHeight,
                      PaneLayout.JuliaWidth,
                      PaneLayout.JuliaHeight,
                      Colors,
                      Steps};
}

bool TExplorer::SetParameters(const TParamValues& v) {
  const TPaneLayout sizes{v.ParamWidth, v.ParamHeight, v.JuliaWidth, v.JuliaHeight};
  Steps = v.Iterations;
  if (sizes == PaneLayout && v.ColorMode == Colors) return true;
  const TPaneLayout oldLayout = PaneLayout;
  const bool oldColorMode = Colors;
  PaneLayout = sizes;
  Colors = v.ColorMode;
  const bool built = Rebuild();
  if (!built && Picture) {
    // No image for the new sizes: the model goes on as it was.
    PaneLayout = oldLayout;
    Colors = oldColorMode;
    return false;
  }
  Flags.Rebuilt();
  return built;
}

void TExplorer::SetStatusText(std::string_view text) {
  const size_t n = std::min(text.size(), Status.size() - 1);
  std::copy_n(text.begin(), n, Status.begin());
  Status[n] = '\0';
}

void TExplorer::RunBatch() {
  if (Picture) {
    // The Julia pane inside the image, whose rows are stored bottom-up: pane row 0 is image
    // row 1.
    const SimpleDIB::TPlotter image = Picture->Plotter();
    const TRect pane = PaneLayout.JuliaPane();
    const TPanePixels pixels{
        image.Bits + size_t(image.Height - 1 - pane.top) * image.Stride + size_t(pane.left),
        -ptrdiff_t(image.Stride)};
    const TPaneMap map(JuliaPlane, JuliaScaleX(), JuliaScaleY(), PaneLayout.JuliaSize());
    const bool watched = Watch.WatchNext();
    const TPlotWatch seen =
        PlotOrbit(Z, B, DigitGenerator(), map, pixels, Steps, Colors, watched, PlotColours);
    // The pane's lit pixels, those not white; the watch asks for them rarely.
    const auto countPane = [&] {
      const uint64_t width = uint64_t(pane.Width()), height = uint64_t(pane.Height());
      uint64_t lit = 0;
      for (ptrdiff_t row = 0; row < ptrdiff_t(height); ++row) {
        const uint8_t* const line = pixels.Origin + row * pixels.RowStep;
        lit += width - uint64_t(std::count(line, line + width, SystemIndex::White));
      }
      return TPictureWatch::TPaneCount{lit, width * height};
    };
    Watch.BatchEnded(watched, seen, countPane);
  }

  const bool first = Flags.EndBatch();
  if (first) Damage.Add(StatusRect());
  Damage.Add(PaneLayout.JuliaPane());
  // The first batch for a new b is what the user waits for: it does not wait for the display's
  // next frame.
  if (first) Damage.SetUrgent();
}

bool TExplorer::IdleStep() {
  // Not during a drag: the map's tiles wait with the batches.
  if (!CanRender()) return false;
  RunBatch();
  const bool mapWaiting = DrainLocus();
  return !AtRest() || mapWaiting;
}

void TExplorer::PaintDelivered() {
  if (Picture) Flags.Painted();
}

void TExplorer::SetLocusMaker(TLocusPixelTest test, int threads, std::function<void()> notice) {
  LocusTest = std::move(test);
  LocusThreads = threads;
  LocusNotice = std::move(notice);
}

void TExplorer::ShowLocus(bool shown) {
  if (shown == ShowsLocus) return;
  ShowsLocus = shown;
  if (shown) {
    if (!Locus) Locus = std::make_unique<TLocusOverlay>(LocusTest, LocusThreads, LocusNotice);
    Locus->Start(ParamPlane, PaneLayout);
    return;
  }
  Locus->Stop();
  if (Picture) TLocusOverlay::Erase(*Picture, PaneLayout.ParamPane());
  Damage.Add(PaneLayout.ParamPane());
}

bool TExplorer::DrainLocus() {
  if (!ShowsLocus) return false;
  for (const TRect& rect : Locus->Drain(Picture.get())) Damage.Add(rect);
  return Locus->NeedsDrain();
}
