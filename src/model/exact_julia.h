#pragma once

// The exact picture of the Julia pane: for the current b and Julia view, every pixel of the
// pane that the attractor meets (engine/exact_renderer.h), in the plain style or in halves. It
// is drawn in pieces, twice: first a coarse picture (CoarseExactOptions: cheap, complete, its
// edges widened by tens of pixels, by hundreds for the fattest sets), then the picture itself,
// with the renderer's default options, which is the one any other exact picture of the same b,
// view and size is. A piece of the picture itself replaces the coarse one where it lies; until
// then the coarse piece is shown.
//
// Threads: the window's thread draws coarse pieces itself, from the first on, a millisecond's
// worth at each Drain, as it runs the chaos game's batches, so that a pick's first picture waits
// for no worker to wake nor for a processor that other programs hold; the workers draw them
// from the last on, and each side skips the pieces the other has claimed (an atomic flag each);
// then the workers draw the picture itself. `Start` hands them values (b, the view, the size,
// the style) and a stop token of the computation's own, never a pointer into what the window
// shows. A worker that has drawn a piece raises the piece's flag in its computation; `Drain`
// looks at the flags of the current computation only, so that a piece of an abandoned one never
// reaches the picture shown. The window's thread shares no lock with the workers (its coarse
// renderer and working memory are its own), so it never waits for one. The worker that raises a
// flag while none waited calls the notice (on its own thread), so that a window whose loop sleeps
// wakes to drain it; the next notice comes after the next Drain. Once the picture is complete, the
// workers sleep and let go of their working memory.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/exact_frontier.h"
#include "engine/exact_picture.h"
#include "engine/plane_view.h"
#include "engine/processor_count.h"
#include "model/locus_map.h"  // TPaneRect
#include "platform/geometry.h"

class SimpleDIB;
class TPoolRun;
class TWorkerPool;
struct TExactGeneration;
class TExactFrontierStock;

// What an exact picture of the pane is of.
struct TExactJuliaRequest {
  TPlanePoint B;
  TPlaneView View;
  int Width = 0;
  int Height = 0;
  TExactStyle Style = TExactStyle::Plain;

  friend bool operator==(const TExactJuliaRequest& a, const TExactJuliaRequest& b) {
    return a.B.Re == b.B.Re && a.B.Im == b.B.Im && a.View == b.View && a.Width == b.Width &&
           a.Height == b.Height && a.Style == b.Style;
  }
};

// The palette index (of the system palette) that a pixel with these marks shows: white for
// none; in halves green for the first half alone, red for the second alone and yellow for
// both, as the chaos game colours its points by their last digit; black in the plain style.
uint8_t ExactIndex(uint8_t marks, TExactStyle style);

class TExactJulia {
 public:
  // `notice`, when given, is called on a worker's thread when drawn pieces start waiting for
  // Drain; it must be safe to call from any thread for the picture's whole life.
  explicit TExactJulia(int threads = ThreadsBesideTheWindow(), std::function<void()> notice = {});
  // Stops the computation and joins the workers.
  ~TExactJulia();
  TExactJulia(const TExactJulia&) = delete;
  TExactJulia& operator=(const TExactJulia&) = delete;

  // A new picture, nothing in it yet; the computation of the one before is abandoned. False,
  // and nothing done, when the picture already is (or is being drawn) of the same request.
  // The request's b lies inside the unit disc and its view is one the pane can show.
  bool Start(const TExactJuliaRequest& request);
  // Abandons the computation and forgets the picture.
  void Stop();

  // Takes in the pieces drawn since the last call, without waiting; returns the rectangles of
  // the pane they changed.
  std::vector<TPaneRect> Drain();

  // Drain has something to do now: drawn pieces wait, or the computation still waits to be
  // handed to the workers (a worker held the pool's lock). Without it, the next piece of a
  // busy picture comes with the notice.
  bool NeedsDrain() const;
  // Every piece of the coarse picture, or of the picture itself there, is shown.
  bool CoarseShown() const;
  // Every piece of the picture itself is shown.
  bool Complete() const;
  bool Busy() const { return Current && !Complete(); }

  // The request of the picture shown (of Start's last call since Stop).
  const TExactJuliaRequest& Request() const { return Shown; }
  // The computations started so far: each Start's picture has a number of its own.
  uint64_t Generation() const { return Generations; }
  // The marks each pixel shows now, row by row from the pane's top row; empty after Stop.
  const std::vector<uint8_t>& Marks() const { return ShownMarks; }
  // Paints the pane rectangle `rect` of the picture into `pane` (image coordinates) of the
  // image, as ExactIndex says.
  void Paint(SimpleDIB& image, const TRect& pane, const TPaneRect& rect) const;

  // Workers inside a computation now (for the tests: 0 once the picture is complete).
  int RunningWorkers() const;

 private:
  void Post();
  // The window's share: coarse pieces, drawn here, for about CoarseSlice.
  void DrawCoarse(std::vector<TPaneRect>& changed);
  // Takes piece `piece` (coarse pieces first) of the current computation into the marks shown.
  TPaneRect Apply(int piece);

  const std::shared_ptr<TExactFrontierStock> Stock;
  const std::function<void()> Notice;
  std::shared_ptr<TExactGeneration> Current;
  TExactJuliaRequest Shown;
  uint64_t Generations = 0;
  std::shared_ptr<TPoolRun> Run;
  bool PostPending = false;
  bool WindowShare = false;         // no worker could start: Drain draws a piece itself
  int CoarseLeft = 0;               // coarse pieces neither shown nor replaced by their fine piece
  int FineLeft = 0;                 // fine pieces not shown
  int NextCoarse = 0;               // the next coarse piece the window's thread draws
  TExactFrontiers WindowFrontiers;  // its working memory
  std::vector<uint8_t> Taken;       // per piece: taken in
  std::vector<uint8_t> ShownMarks;  // per pixel
  std::vector<uint8_t> FineShown;   // per pixel: its fine piece is shown
  // Last, so that it is joined before anything the jobs might reach is gone.
  std::unique_ptr<TWorkerPool> Pool;
};
