#pragma once

// The explorer's model: the whole state of the two panes (pane sizes, the views of the b-plane
// and the z-plane, b, the orbit point z, the drag, the pick handshake, the colour mode, the
// batch size, the status text, the picture watch), the 8-bit image that holds both panes, and
// the operations on them. It knows no window: each operation leaves what must be shown afresh
// in a TDamage that the window takes (TakeDamage), and a failure to make the image as an error
// the window reports (TakeImageError).

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/orbit_plot.h"
#include "engine/plane_view.h"
#include "model/damage.h"
#include "model/exact_julia.h"
#include "model/go_to.h"
#include "model/locus_overlay.h"
#include "model/opened_picture.h"
#include "model/pane_layout.h"
#include "model/param_values.h"
#include "model/pick_handshake.h"
#include "model/picture_request.h"
#include "model/picture_watch.h"
#include "model/selection.h"
#include "model/simple_dib.h"
#include "model/view_history.h"
#include "platform/geometry.h"

class TExplorer {
 public:
  static constexpr int StatusTextSize = 50;

  // Every default, then the first image for the given pane sizes. The digit generator is not
  // seeded here: the program seeds it once.
  explicit TExplorer(const TPaneLayout& layout = TPaneLayout{});
  ~TExplorer();
  TExplorer(const TExplorer&) = delete;
  TExplorer& operator=(const TExplorer&) = delete;

  // The state, read-only. Each getter reads the field of its own name in Fields.
  const TPaneLayout& Layout() const { return Fields.Layout; }
  const TPlaneView& ParamView() const { return Fields.ParamView; }
  const TPlaneView& JuliaView() const { return Fields.JuliaView; }
  // The Julia pane's pixels per unit of the plane, from its view and size.
  double JuliaScaleX() const;
  double JuliaScaleY() const;
  double BRe() const { return Fields.B.Re; }
  double BIm() const { return Fields.B.Im; }
  // The width of the parameter pane's pixel that b was picked at; 0 when b was given as a
  // number (Go to).
  double BPixel() const { return Fields.BPixel; }
  // Whether the Julia view is one a user typed (Go to) rather than one made from pixels.
  bool JuliaViewTyped() const { return Fields.JuliaViewTyped; }
  const TOrbit& Orbit() const { return Fields.Orbit; }
  bool ColorMode() const { return Fields.ColorMode; }
  int Iterations() const { return Fields.Iterations; }
  bool Frozen() const { return Fields.Frozen; }
  bool Dragging() const { return Fields.Dragging; }
  // The current or last drag's pane and corners.
  const TSelection& Selection() const { return Fields.Selection; }
  const TPickHandshake& Handshake() const { return Fields.Handshake; }
  const char* StatusText() const { return Fields.StatusText.data(); }
  TRect StatusRect() const { return Fields.Layout.StatusRect(); }
  // Null while there is no image (its creation failed).
  const SimpleDIB* Image() const { return Fields.Image.get(); }

  // The picture of what the Julia pane shows, as Save picture, Render picture and Copy
  // position ask for it: b, the Julia view, LargerPictureScale times the pane's size on each
  // side, in the colour mode's style (halves in colour mode, otherwise plain), with
  // quindel-render's own points per pixel; b and the view to be written within PixelShare of
  // the pixels they were made from, in full where they were typed.
  TPictureRequest JuliaPicture() const;

  // What the operations since the last call left to be shown afresh; cleared by the call.
  TDamage TakeDamage();
  // Whether an image could not be made since the last call; cleared by the call.
  bool TakeImageError();

  // The image for the current sizes (the one there is, if its size is right), white, with the
  // frame lines and the guide circles. False when no image can be had: the image there was,
  // if any, stays untouched.
  bool Rebuild();

  // Picking: b from a pixel of the parameter pane (the caller has hit-tested it), or b itself.
  // Either clears the Julia pane, restarts the orbit and writes the status text; a b on or
  // outside the unit circle becomes 0. Nothing is shown until the next batch has run.
  void PickParameter(int x, int y);
  void SetParameter(double re, double im);
  // The pointer moved while no drag goes on: picks there if b is not frozen, the point lies in
  // the parameter pane and the last pick has been painted.
  void MovePointer(TPoint point);
  // A right click: in the parameter pane it freezes b, or releases it and picks at the point.
  void ToggleFreeze(TPoint point);

  // The selection drag. Begin starts one at a point of either pane (true: the window is to
  // capture the mouse); a press during a drag or outside the panes does nothing.
  bool BeginSelection(TPoint point);
  // The opposite corner follows the point's x, clamped to the pane, at the pane's aspect.
  void MoveSelection(TPoint point);
  // Ends the drag and asks for a full repaint, which removes the outline; true when the
  // selection is wide enough (more than 5 pixels) for the Zoom/UnZoom popup.
  bool EndSelection();

  // The last selection becomes its pane's view, or the view shrinks into it: a step of the
  // history. False when the new view is refused (SetViews), which changes nothing.
  bool Zoom();
  bool UnZoom();
  // Sets the views given: a parameter view rebuilds the image (both panes start afresh), a
  // Julia view alone clears the Julia pane, whose points the next batches plot in it. A view
  // its pane cannot show (IsUsableView) refuses the lot: false, and nothing changes.
  bool SetViews(std::optional<TPlaneView> param, std::optional<TPlaneView> julia);

  // The history of views: every zoom, unzoom, wheel zoom, go to and reset is a step of both
  // panes' views; b and its freezing are not part of it. Each operation shows its step as
  // SetViews does and returns false, changing nothing, when there is no step to show or the
  // pane cannot show it (IsUsableView, as for a zoom: the pane sizes may have changed since).
  const TViewHistory& History() const { return Fields.History; }
  // The step before or after the current one.
  bool Back();
  bool Forward();
  // Both panes' views at start, fitted to the current pane sizes as at start.
  bool ResetViews();
  // The wheel over a pane zooms it by 2 (in) or out by 2 about the point, whose plane point
  // stays under it. False only when the zoom is refused; a point outside the panes, or a wheel
  // during a drag, changes nothing.
  bool WheelZoom(TPoint point, bool in);
  // Go to: b frozen at the target's b (shown in the status line as a pick shows it) and the
  // target's Julia view.
  bool GoTo(const TGoToTarget& target);
  // Open picture: the picture's b frozen (shown in the status line as a pick shows it), its
  // Julia view, its colour mode and its method (the exact picture shown for the exact method,
  // the chaos game for the chaos method), as a step of the history that holds them; the step
  // shown until now keeps the b, its freezing, the colour mode and the method it showed, so
  // that Back shows them again. False, changing nothing, when the pane cannot show the view
  // (IsUsableView).
  bool OpenPicture(const TOpenedPicture& picture);

  // The dialog's values. New pane sizes or a new colour mode rebuild the image; a new batch
  // size alone keeps it. When no image can be had for new sizes, the sizes and the colour mode
  // stay as they were (the batch size is taken) and the result is false.
  TParamValues GetParameters() const;
  bool SetParameters(const TParamValues& values);

  // The orbit goes on from z.
  void SetOrbit(const TOrbit& z) { Fields.Orbit = z; }
  // Shows a text in the status line at the next paint that draws (cut to 49 characters).
  void SetStatusText(std::string_view text);
  // The whole image is drawn at the next paint, whatever the handshake says.
  void RequestFullRepaint();

  // Rendering: one batch of Iterations steps into the Julia pane.
  void RunBatch();
  // Whether a batch can run now: not while a selection is dragged.
  bool CanRender() const { return !Fields.Dragging; }
  // One idle step: a batch if one can run (with the exact picture shown, its drawn pieces
  // instead), then the map's finished tiles; true while the picture can still change or the
  // map or the exact picture has something to take in now (their notices wake a sleeping loop
  // for the rest).
  bool IdleStep();
  // The picture has all but stopped changing: a whole second of batches has changed no pixel,
  // and enough points have landed in the Julia pane since the last change (TPictureWatch); or
  // no point can ever land in it, its view lying wholly outside the attractor's bounding box.
  // With the exact picture shown: the picture is complete.
  bool AtRest() const;
  // Input arrived: the picture is watched afresh.
  void Wake() { Watch.Wake(); }
  // The picture watch's time source; a test replaces it.
  void SetClock(std::function<TPictureWatch::Clock::time_point()> now) {
    Watch.Now = std::move(now);
  }

  // The map of the b-plane under the parameter pane (the b whose attractor is connected; see
  // model/locus_overlay.h). Shown, it is computed by worker threads for the parameter view and
  // the pane's size, anew whenever either changes (b plays no part), and its finished tiles
  // reach the image at the idle steps; hidden, the pane is as it was without it.
  bool LocusShown() const { return Fields.LocusShown; }
  void ShowLocus(bool shown);
  // The map's per-pixel test, worker threads and notice (called on a worker's thread when
  // tiles wait to be taken in, for a window whose loop sleeps); set before the map is first
  // shown.
  void SetLocusMaker(TLocusPixelTest test, int threads, std::function<void()> notice);
  void SetLocusNotice(std::function<void()> notice) { LocusNotice = std::move(notice); }
  // Null until the map is first shown; stopped (no pixels) while hidden.
  const TLocusOverlay* LocusMap() const { return Fields.LocusMap.get(); }
  // Takes in the map's finished tiles (never waiting) and adds the pane rectangles they
  // changed to the damage; true while there is more to take in now. The idle step calls it.
  bool DrainLocus();

  // The exact picture of the Julia pane (model/exact_julia.h), in place of the chaos game:
  // shown, worker threads draw the whole attractor of b for the Julia view, plain or in halves
  // as the colour mode says, coarse first, and anew whenever b, the view, the pane's size or
  // the colour mode changes. A pick's first paint is the chaos game's first batch, as ever,
  // which the exact picture replaces; no batch runs after it. Hidden, the pane is the chaos
  // game's, which starts afresh.
  bool ExactShown() const { return Fields.ExactShown; }
  void ShowExact(bool shown);
  // The exact picture's worker threads and notice (called on a worker's thread when drawn
  // pieces wait to be taken in); set before the picture is first shown.
  void SetExactMaker(int threads, std::function<void()> notice);
  void SetExactNotice(std::function<void()> notice) { ExactNotice = std::move(notice); }
  // Null until the picture is first shown; stopped (nothing in it) while hidden.
  const TExactJulia* ExactPicture() const { return Fields.ExactPicture.get(); }
  // Takes in the exact picture's drawn pieces (never waiting) and adds the pane rectangles
  // they changed to the damage; true while there is more to take in now. The idle step calls
  // it.
  bool DrainExact();

  // Painting, which the window does: whether a paint draws the image, and the paint's
  // delivery, which moves the handshake on.
  bool PaintDraws() const { return Fields.Image && Fields.Handshake.ShouldDraw(); }
  void PaintDelivered();

 private:
  void ClearJuliaPane();
  // Notes whether any point of the attractor of b can land in the Julia pane; after b or the
  // Julia view changed.
  void NoteReach();
  const TPlaneView& DragView() const;
  // SetViews, then the views it set as a step of the history; `typed` says whether a Julia
  // view given was typed.
  bool StepTo(std::optional<TPlaneView> param, std::optional<TPlaneView> julia, bool typed = false);
  // Shows the history's current step, the views that differ from those shown, and b, the
  // colour mode and the method if the step holds them.
  bool ShowCurrentStep();
  // What the panes show besides the views, as a step of the history holds it.
  TStepPicture ShownPicture() const;
  void ShowPicture(const TStepPicture& picture);
  // A batch has ended, or the exact picture's coarse picture is shown: the handshake moves on
  // and the Julia pane (with the status line after a pick) is to be painted.
  void BatchEnded();
  // With the exact picture shown: the picture of the current b, Julia view, size and colour
  // mode (nothing new when it already is), painted over the Julia pane as far as it is drawn.
  void StartExact();

  TPictureWatch Watch;
  TDamage Damage;
  bool ImageError = false;
  // Whether the Julia view meets the bounding box of b's attractor (NoteReach).
  bool JuliaPaneReachable = true;
  // The map's maker: its per-pixel test, threads and notice.
  TLocusPixelTest LocusTest = ExactLocusTest;
  int LocusThreads = LocusMapThreads();
  std::function<void()> LocusNotice;
  // The exact picture's maker.
  int ExactThreads = ThreadsBesideTheWindow();
  std::function<void()> ExactNotice;

  // The state that the getters read, each field under its getter's name, which is the
  // program's name for it. Last, so that the map's workers are joined first.
  struct TFields {
    TPaneLayout Layout;
    TPlaneView ParamView;  // ParamXMin, ParamXMax, ParamYMax, ParamYMin
    TPlaneView JuliaView;  // JuliaXMin, JuliaXMax, JuliaYMax, JuliaYMin
    TPlanePoint B{};       // BRe, BIm
    double BPixel = 0;
    bool JuliaViewTyped = false;
    TOrbit Orbit{};  // ZRe, ZIm
    bool ColorMode = true;
    int Iterations = 5000;
    bool Frozen = false;
    bool Dragging = false;
    TSelection Selection{};      // DragPane, DragX0 .. DragY1
    TPickHandshake Handshake{};  // PickReady, BatchDone, ParamChanged, FullRepaint
    std::array<char, StatusTextSize> StatusText{};
    std::unique_ptr<SimpleDIB> Image{};
    TViewHistory History;
    // The map, made when first shown and kept (stopped) while hidden, so that hiding it never
    // waits for a worker to return. Last, so that its workers are joined first.
    bool LocusShown = false;
    std::unique_ptr<TLocusOverlay> LocusMap{};
    // The exact picture, likewise made when first shown and kept (stopped) while hidden.
    bool ExactShown = false;
    // A pick's exact picture waits for its first batch to be drawn.
    bool ExactPending = false;
    std::unique_ptr<TExactJulia> ExactPicture{};
  } Fields;
};
