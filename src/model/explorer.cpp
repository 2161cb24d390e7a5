#include "model/explorer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/digit_generator.h"
#include "engine/number_text.h"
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

// The attractor's colours and the pane's background, where the image's palette (the system
// palette) holds them.
constexpr TPlotColours PlotColours{SystemIndex::Black, SystemIndex::Green, SystemIndex::Red,
                                   SystemIndex::White};

// The views both panes start with, fitted to the panes' sizes.
TViewStep StartViews(const TPaneLayout& layout) {
  return TViewStep{FitView(layout.ParamSize(), -1, 1, 1, -1),
                   FitView(layout.JuliaSize(), -2, 2, 3, -2)};
}

// The wheel zooms by this factor per notch.
constexpr double WheelFactor = 2;

}  // namespace

TExplorer::TExplorer(const TPaneLayout& layout)
    : Fields{.Layout = layout,
             .ParamView = StartViews(layout).ParamView,
             .JuliaView = StartViews(layout).JuliaView,
             .History = TViewHistory(StartViews(layout))} {
  SetStatusText("Hello");
  Rebuild();
}

TExplorer::~TExplorer() = default;

double TExplorer::JuliaScaleX() const {
  return ScaleX(Fields.JuliaView, Fields.Layout.JuliaSize());
}

double TExplorer::JuliaScaleY() const {
  return ScaleY(Fields.JuliaView, Fields.Layout.JuliaSize());
}

TPictureRequest TExplorer::JuliaPicture() const {
  return TPictureRequest{
      .BRe = Fields.B.Re,
      .BIm = Fields.B.Im,
      .View = Fields.JuliaView,
      .BTolerance = Fields.BPixel * PixelShare,
      .ViewTolerance = Fields.JuliaViewTyped
                           ? 0
                           : std::fabs(Fields.JuliaView.XMax - Fields.JuliaView.XMin) /
                                 Fields.Layout.JuliaWidth * PixelShare,
      .Width = Fields.Layout.JuliaWidth * LargerPictureScale,
      .Height = Fields.Layout.JuliaHeight * LargerPictureScale,
      .Style = Fields.ColorMode ? TAttractorStyle::Halves : TAttractorStyle::Plain,
      .Method = Fields.ExactShown ? TAttractorMethod::Exact : TAttractorMethod::Chaos};
}

TDamage TExplorer::TakeDamage() {
  return std::exchange(Damage, TDamage{});
}

bool TExplorer::TakeImageError() {
  return std::exchange(ImageError, false);
}

bool TExplorer::Rebuild() {
  const int Wi = Fields.Layout.ImageWidth();
  const int Hi = Fields.Layout.ImageHeight();

  // An image of the right size is drawn over; another is made before the old one goes, so
  // that the model keeps the old one when the new one cannot be had.
  if (!Fields.Image || Fields.Image->Width() != Wi || Fields.Image->Height() != Hi) {
    std::unique_ptr<SimpleDIB> image = SimpleDIB::Create(Wi, Hi);
    if (!image) {
      ImageError = true;
      return false;
    }
    Fields.Image = std::move(image);
  }
  TMemoryDC& dc = Fields.Image->Dc;

  dc.PatBlt(0, 0, Wi, Hi, TRasterOp::PatCopy);

  // The map's members first (a new view or size starts it afresh: none are known yet), then the
  // frame and the circles over them.
  if (Fields.LocusShown) {
    Fields.LocusMap->Start(Fields.ParamView, Fields.Layout);
    Fields.LocusMap->Paint(*Fields.Image, Fields.Layout.ParamPane());
  }

  dc.SelectObject(TPen(TColor(0, 0, 255), 1, TPenStyle::Solid));
  for (const TFrameLine& line : Fields.Layout.FrameLines()) {
    dc.MoveToEx(line.From.x, line.From.y);
    dc.LineTo(line.To.x, line.To.y);
  }

  // The guide circles' boxes, truncated toward zero.
  auto circle = [&](double r) {
    const TPlanePoint topLeft = PanePosition(Fields.ParamView, Fields.Layout.ParamSize(), -r, r);
    const TPlanePoint bottomRight =
        PanePosition(Fields.ParamView, Fields.Layout.ParamSize(), r, -r);
    TRect64 box;
    if (TruncateToBox(topLeft.Re, box.left) && TruncateToBox(topLeft.Im, box.top) &&
        TruncateToBox(bottomRight.Re, box.right) && TruncateToBox(bottomRight.Im, box.bottom))
      dc.Arc(box, TPoint{0, 0}, TPoint{0, 0});
  };
  dc.SelectObject(TPen(TColor(0, 0, 0), 1, TPenStyle::Solid));
  circle(1.0);
  dc.SelectObject(TPen(TColor(0, 255, 0), 1, TPenStyle::Solid));
  circle(0.707);

  StartExact();
  Damage.AddWhole();
  Watch.PaneCleared();
  return true;
}

void TExplorer::ClearJuliaPane() {
  const TRect pane = Fields.Layout.JuliaPane();
  if (Fields.Image)
    Fields.Image->Dc.PatBlt(pane.left, pane.top, pane.Width(), pane.Height(), TRasterOp::Whiteness);
  Watch.PaneCleared();
}

void TExplorer::PickParameter(int x, int y) {
  // The column and row themselves are the offsets, not x - 1 and y - 1.
  const TPlanePoint b = PickPoint(Fields.ParamView, Fields.Layout.ParamSize(), x, y);
  SetParameter(b.Re, b.Im);
  Fields.BPixel =
      std::fabs(Fields.ParamView.XMax - Fields.ParamView.XMin) / Fields.Layout.ParamWidth;
}

void TExplorer::SetParameter(double re, double im) {
  ClearJuliaPane();
  // On or outside the unit circle b becomes 0; so does a b that is not a number, which
  // only a view of a degenerate zoom can give.
  Fields.B = InsideUnitDisc(re, im) ? TPlanePoint{re, im} : TPlanePoint{0, 0};
  Fields.BPixel = 0;
  std::snprintf(Fields.StatusText.data(), Fields.StatusText.size(), "Re(b)=% 10f , Im(b)=% 10f",
                Fields.B.Re, Fields.B.Im);
  ResetOrbit(Fields.Orbit.ZRe, Fields.Orbit.ZIm);
  Fields.Handshake.Pick();
  NoteReach();
  // The exact picture of the new b starts once the pick's first batch is drawn, so that the
  // batch is on the screen as soon as without it.
  Fields.ExactPending = Fields.ExactShown;
}

void TExplorer::NoteReach() {
  // Every point the orbit plots lies in the attractor, within rounding: the box is widened by
  // a margin far above the rounding of the sums and far below any pane's pixel.
  const TPlaneView box = AttractorBox(Fields.B.Re, Fields.B.Im);
  const double margin =
      1e-9 * (1 + std::fabs(box.XMax - box.XMin) + std::fabs(box.YMax - box.YMin));
  const double left = std::min(Fields.JuliaView.XMin, Fields.JuliaView.XMax);
  const double right = std::max(Fields.JuliaView.XMin, Fields.JuliaView.XMax);
  const double bottom = std::min(Fields.JuliaView.YMin, Fields.JuliaView.YMax);
  const double top = std::max(Fields.JuliaView.YMin, Fields.JuliaView.YMax);
  JuliaPaneReachable = box.XMin - margin <= right && left <= box.XMax + margin &&
                       box.YMin - margin <= top && bottom <= box.YMax + margin;
}

void TExplorer::MovePointer(TPoint point) {
  if (!Fields.Frozen && Fields.Layout.ParamPane().Contains(point) && Fields.Handshake.PickReady)
    PickParameter(point.x, point.y);
}

void TExplorer::ToggleFreeze(TPoint point) {
  if (!Fields.Layout.ParamPane().Contains(point)) return;
  Fields.Frozen = !Fields.Frozen;
  if (!Fields.Frozen) PickParameter(point.x, point.y);
}

bool TExplorer::BeginSelection(TPoint point) {
  if (Fields.Dragging) return false;
  TPane pane;
  if (Fields.Layout.ParamPane().Contains(point))
    pane = TPane::Param;
  else if (Fields.Layout.JuliaPane().Contains(point))
    pane = TPane::Julia;
  else
    return false;
  Fields.Dragging = true;
  Fields.Selection = TSelection{pane, point.x, point.y, point.x, point.y};
  return true;
}

void TExplorer::MoveSelection(TPoint point) {
  if (!Fields.Dragging) return;
  TSelection& drag = Fields.Selection;
  const TPaneSize size = Fields.Layout.Size(drag.DragPane);
  drag.DragX1 = std::max(std::min(point.x, Fields.Layout.DragMaxX(drag.DragPane)),
                         Fields.Layout.DragMinX(drag.DragPane));
  // The row follows from the column at the pane's aspect ratio; the pointer's y plays no part.
  const double row =
      std::floor(double(drag.DragX1 - drag.DragX0) * size.Height / size.Width + drag.DragY0);
  drag.DragY1 = int(std::max(std::min(row, size.Height + 1), 1.0));
}

bool TExplorer::EndSelection() {
  if (!Fields.Dragging) return false;
  Fields.Dragging = false;
  // The full repaint copies the whole image over the outline.
  RequestFullRepaint();
  return std::abs(Fields.Selection.DragX1 - Fields.Selection.DragX0) > PopupMinWidth;
}

void TExplorer::RequestFullRepaint() {
  Fields.Handshake.RequestFullRepaint();
  Damage.AddWhole();
}

const TPlaneView& TExplorer::DragView() const {
  return Fields.Selection.DragPane == TPane::Param ? Fields.ParamView : Fields.JuliaView;
}

bool TExplorer::Zoom() {
  const TSelection& drag = Fields.Selection;
  const TPlaneView view = ZoomView(
      DragView(), Fields.Layout.Size(drag.DragPane),
      Fields.Layout.SelectionOffsets(drag.DragPane, drag.DragX0, drag.DragY0, drag.DragX1));
  if (drag.DragPane == TPane::Param) return StepTo(view, std::nullopt);
  return StepTo(std::nullopt, view);
}

bool TExplorer::UnZoom() {
  const TSelection& drag = Fields.Selection;
  const TPlaneView view = UnZoomView(
      DragView(), Fields.Layout.Size(drag.DragPane),
      Fields.Layout.SelectionOffsets(drag.DragPane, drag.DragX0, drag.DragY0, drag.DragX1));
  if (drag.DragPane == TPane::Param) return StepTo(view, std::nullopt);
  return StepTo(std::nullopt, view);
}

bool TExplorer::StepTo(std::optional<TPlaneView> param, std::optional<TPlaneView> julia,
                       bool typed) {
  if (!SetViews(param, julia)) return false;
  if (julia) Fields.JuliaViewTyped = typed;
  Fields.History.Push(TViewStep{Fields.ParamView, Fields.JuliaView, Fields.JuliaViewTyped});
  return true;
}

bool TExplorer::ShowCurrentStep() {
  const TViewStep& step = Fields.History.Current();
  std::optional<TPlaneView> param, julia;
  if (step.ParamView != Fields.ParamView) param = step.ParamView;
  if (step.JuliaView != Fields.JuliaView) julia = step.JuliaView;
  if (!SetViews(param, julia)) return false;
  Fields.JuliaViewTyped = step.JuliaViewTyped;
  if (step.Picture) ShowPicture(*step.Picture);
  return true;
}

TStepPicture TExplorer::ShownPicture() const {
  return TStepPicture{.BRe = Fields.B.Re,
                      .BIm = Fields.B.Im,
                      .BPixel = Fields.BPixel,
                      .Frozen = Fields.Frozen,
                      .ColorMode = Fields.ColorMode,
                      .Exact = Fields.ExactShown};
}

void TExplorer::ShowPicture(const TStepPicture& picture) {
  if (picture.ColorMode != Fields.ColorMode) {
    TParamValues values = GetParameters();
    values.ColorMode = picture.ColorMode;
    SetParameters(values);
  }
  ShowExact(picture.Exact);
  Fields.Frozen = picture.Frozen;
  SetParameter(picture.BRe, picture.BIm);
  Fields.BPixel = picture.BPixel;
}

bool TExplorer::Back() {
  if (!Fields.History.Back()) return false;
  if (ShowCurrentStep()) return true;
  Fields.History.Forward();
  return false;
}

bool TExplorer::Forward() {
  if (!Fields.History.Forward()) return false;
  if (ShowCurrentStep()) return true;
  Fields.History.Back();
  return false;
}

bool TExplorer::ResetViews() {
  const TViewStep start = StartViews(Fields.Layout);
  return StepTo(start.ParamView, start.JuliaView);
}

bool TExplorer::WheelZoom(TPoint point, bool in) {
  if (Fields.Dragging) return true;
  const double factor = in ? WheelFactor : 1 / WheelFactor;
  // The plane point at the pixel's centre stays put. Client column x of the parameter pane
  // shows its pane offsets x to x + 1 (a pick reads offset x there); the Julia pane's first
  // column shows offsets 0 to 1. Rows likewise.
  if (Fields.Layout.ParamPane().Contains(point))
    return StepTo(WheelZoomView(Fields.ParamView, Fields.Layout.ParamSize(), point.x + 0.5,
                                point.y + 0.5, factor),
                  std::nullopt);
  if (Fields.Layout.JuliaPane().Contains(point)) {
    const TRect pane = Fields.Layout.JuliaPane();
    return StepTo(std::nullopt,
                  WheelZoomView(Fields.JuliaView, Fields.Layout.JuliaSize(),
                                point.x - pane.left + 0.5, point.y - pane.top + 0.5, factor));
  }
  return true;
}

bool TExplorer::GoTo(const TGoToTarget& target) {
  if (!StepTo(std::nullopt, target.JuliaView, true)) return false;
  Fields.Frozen = true;
  SetParameter(target.BRe, target.BIm);
  return true;
}

bool TExplorer::OpenPicture(const TOpenedPicture& picture) {
  if (!IsUsableView(picture.JuliaView, Fields.Layout.JuliaSize())) return false;
  Fields.History.KeepPicture(ShownPicture());
  // b and the view come as numbers, as typed ones do: they are written in full.
  Fields.History.Push(
      TViewStep{.ParamView = Fields.ParamView,
                .JuliaView = picture.JuliaView,
                .JuliaViewTyped = true,
                .Picture = TStepPicture{.BRe = picture.BRe,
                                        .BIm = picture.BIm,
                                        .Frozen = true,
                                        .ColorMode = picture.ColorMode,
                                        .Exact = picture.Method == TAttractorMethod::Exact}});
  return ShowCurrentStep();
}

bool TExplorer::SetViews(std::optional<TPlaneView> param, std::optional<TPlaneView> julia) {
  // A view the pane could not show (its columns or rows would no longer pick points of their
  // own) is refused: the views, the image and the flags stay as they are.
  if (param && !IsUsableView(*param, Fields.Layout.ParamSize())) return false;
  if (julia && !IsUsableView(*julia, Fields.Layout.JuliaSize())) return false;
  if (julia) {
    Fields.JuliaView = *julia;
    Fields.JuliaViewTyped = false;
    NoteReach();
  }
  if (param) {
    Fields.ParamView = *param;
    Rebuild();
  } else if (julia) {
    ClearJuliaPane();
    StartExact();
  }
  // The next paint shows the new view even while a pick still waits for its first batch: the
  // batches after it repaint the Julia pane and the status line only.
  if (param || julia) Fields.Handshake.RequestFullRepaint();
  return true;
}

TParamValues TExplorer::GetParameters() const {
  return TParamValues{Fields.Layout.ParamWidth, Fields.Layout.ParamHeight,
                      Fields.Layout.JuliaWidth, Fields.Layout.JuliaHeight,
                      Fields.ColorMode,         Fields.Iterations};
}

bool TExplorer::SetParameters(const TParamValues& v) {
  const TPaneLayout sizes{v.ParamWidth, v.ParamHeight, v.JuliaWidth, v.JuliaHeight};
  Fields.Iterations = v.Iterations;
  if (sizes == Fields.Layout && v.ColorMode == Fields.ColorMode) return true;
  const TPaneLayout oldLayout = Fields.Layout;
  const bool oldColorMode = Fields.ColorMode;
  Fields.Layout = sizes;
  Fields.ColorMode = v.ColorMode;
  const bool built = Rebuild();
  if (!built && Fields.Image) {
    // No image for the new sizes: the model goes on as it was.
    Fields.Layout = oldLayout;
    Fields.ColorMode = oldColorMode;
    return false;
  }
  Fields.Handshake.Rebuilt();
  return built;
}

void TExplorer::SetStatusText(std::string_view text) {
  const size_t n = std::min(text.size(), Fields.StatusText.size() - 1);
  std::copy_n(text.begin(), n, Fields.StatusText.begin());
  Fields.StatusText[n] = '\0';
}

void TExplorer::RunBatch() {
  if (Fields.Image) {
    // The Julia pane inside the image, whose rows are stored bottom-up: pane row 0 is image
    // row 1.
    const SimpleDIB::TPlotter image = Fields.Image->Plotter();
    const TRect pane = Fields.Layout.JuliaPane();
    const TPanePixels pixels{image.Row(pane.top) + pane.left, -ptrdiff_t(image.Stride)};
    const TPlaneToPixel map(Fields.JuliaView, JuliaScaleX(), JuliaScaleY(),
                            Fields.Layout.JuliaSize());
    const bool watched = Watch.WatchNext();
    const TPlotWatch seen = PlotOrbit(Fields.Orbit, Fields.B, DigitGenerator(), map, pixels,
                                      Fields.Iterations, Fields.ColorMode, watched, PlotColours);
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
  BatchEnded();
}

void TExplorer::BatchEnded() {
  const bool first = Fields.Handshake.EndBatch();
  if (first) Damage.Add(StatusRect());
  Damage.Add(Fields.Layout.JuliaPane());
  // The first batch for a new b is what the user waits for: it does not wait for the display's
  // next frame.
  if (first) Damage.SetUrgent();
}

bool TExplorer::IdleStep() {
  // Not during a drag: the map's tiles and the exact picture's pieces wait with the batches.
  if (!CanRender()) return false;
  if (Fields.ExactShown) {
    // A new b's first paint is the chaos game's first batch, as without the exact picture, so
    // that the pick is on the screen as soon; the exact picture replaces it piece by piece, from
    // the next step on (a picture already drawn, the same b and view again, is shown at once).
    if (Fields.Handshake.ParamChanged &&
        (Fields.ExactPending || !Fields.ExactPicture->CoarseShown())) {
      RunBatch();
      return true;
    }
    if (Fields.ExactPending) {
      Fields.ExactPending = false;
      StartExact();
    }
    const bool exactWaiting = DrainExact();
    const bool mapWaiting = DrainLocus();
    return exactWaiting || mapWaiting;
  }
  RunBatch();
  const bool mapWaiting = DrainLocus();
  return !AtRest() || mapWaiting;
}

bool TExplorer::AtRest() const {
  if (Fields.ExactShown) return !Fields.ExactPending && Fields.ExactPicture->Complete();
  return !JuliaPaneReachable || Watch.AtRest();
}

void TExplorer::PaintDelivered() {
  if (Fields.Image) Fields.Handshake.Painted();
}

void TExplorer::SetLocusMaker(TLocusPixelTest test, int threads, std::function<void()> notice) {
  LocusTest = std::move(test);
  LocusThreads = threads;
  LocusNotice = std::move(notice);
}

void TExplorer::ShowLocus(bool shown) {
  if (shown == Fields.LocusShown) return;
  Fields.LocusShown = shown;
  if (shown) {
    if (!Fields.LocusMap)
      Fields.LocusMap = std::make_unique<TLocusOverlay>(LocusTest, LocusThreads, LocusNotice);
    Fields.LocusMap->Start(Fields.ParamView, Fields.Layout);
    return;
  }
  Fields.LocusMap->Stop();
  if (Fields.Image) TLocusOverlay::Erase(*Fields.Image, Fields.Layout.ParamPane());
  Damage.Add(Fields.Layout.ParamPane());
}

bool TExplorer::DrainLocus() {
  if (!Fields.LocusShown) return false;
  for (const TRect& rect : Fields.LocusMap->Drain(Fields.Image.get())) Damage.Add(rect);
  return Fields.LocusMap->NeedsDrain();
}

void TExplorer::SetExactMaker(int threads, std::function<void()> notice) {
  ExactThreads = threads;
  ExactNotice = std::move(notice);
}

void TExplorer::ShowExact(bool shown) {
  if (shown == Fields.ExactShown) return;
  Fields.ExactShown = shown;
  Fields.ExactPending = false;
  if (shown && !Fields.ExactPicture)
    Fields.ExactPicture = std::make_unique<TExactJulia>(ExactThreads, ExactNotice);
  // Either way the pane starts afresh: the exact picture from nothing, or the chaos game from
  // a white pane, where the orbit goes on.
  if (!shown) Fields.ExactPicture->Stop();
  ClearJuliaPane();
  StartExact();
  Damage.Add(Fields.Layout.JuliaPane());
}

void TExplorer::StartExact() {
  if (!Fields.ExactShown) return;
  TExactJulia& exact = *Fields.ExactPicture;
  const bool started = exact.Start(TExactJuliaRequest{
      Fields.B, Fields.JuliaView, Fields.Layout.JuliaWidth, Fields.Layout.JuliaHeight,
      Fields.ColorMode ? TExactStyle::Halves : TExactStyle::Plain});
  // A picture already drawn (the same b and view again) is shown at once; a new one has nothing
  // to show yet, over the pane that was cleared for it.
  if (!started && Fields.Image)
    exact.Paint(*Fields.Image, Fields.Layout.JuliaPane(),
                TPaneRect{0, 0, Fields.Layout.JuliaWidth, Fields.Layout.JuliaHeight});
  Damage.Add(Fields.Layout.JuliaPane());
}

bool TExplorer::DrainExact() {
  if (!Fields.ExactShown) return false;
  TExactJulia& exact = *Fields.ExactPicture;
  const bool coarseBefore = exact.CoarseShown(), completeBefore = exact.Complete();
  const TRect pane = Fields.Layout.JuliaPane();
  for (const TPaneRect& r : exact.Drain()) {
    if (Fields.Image) exact.Paint(*Fields.Image, pane, r);
    Damage.Add(
        TRect(pane.left + r.Left, pane.top + r.Top, pane.left + r.Right, pane.top + r.Bottom));
  }
  // A picture shown at once (the same b and view again) plays the part of the first batch.
  if (Fields.Handshake.ParamChanged && exact.CoarseShown()) BatchEnded();
  // The coarse picture and the complete one are what the user waits for: neither waits for
  // the display's next frame.
  if ((!coarseBefore && exact.CoarseShown()) || (!completeBefore && exact.Complete()))
    Damage.SetUrgent();
  return exact.NeedsDrain();
}
