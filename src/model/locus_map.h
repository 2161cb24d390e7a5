#pragma once

// The map of the connectedness locus over the parameter pane: for every pixel of the pane,
// whether its b is a member (A(b) connected). Worker threads compute it in tiles, coarse
// first: a sample every 8 pixels, then every 2, then every pixel, each pixel once; until the
// finer samples arrive, a sample stands for the block of pixels to its right and below it.
//
// The pixel at column x and row y stands for b = PickPoint(view, pane, x, y), the point that
// picking that pixel gives b (its top-left corner), so that the map shows exactly the b that
// the mouse picks there.
//
// Threads: everything here but the per-pixel test is called on the window's thread. `Start`
// hands the workers values (the view, the size, the depth) and a cancel token, never a pointer
// into the map; a finished tile is announced on a small queue with the generation it was
// computed for, and `Drain` takes in the tiles of the current generation and drops the rest.
// The window's thread only tries the locks the workers take (briefly), so it never waits for
// a worker; when the map is complete, the workers sleep. A worker that finds the queue empty
// when it announces a tile calls the map's notice (on its own thread), so that a window whose
// loop sleeps wakes to drain it; until the next Drain takes the queue, no further notice comes.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/plane_view.h"
#include "engine/worker_pool.h"

struct TLocusGeneration;
class TLocusTileQueue;

// A worker's notice that a tile is finished: the generation it was computed for, and the tile.
struct TLocusTileDone {
  uint64_t Generation = 0;
  int Tile = 0;
};

// What the per-pixel test says of one b.
enum class TLocusVerdict : uint8_t { Outside, Member, Undecided };

// The test of one b to a depth, with the slack of a pane pixel of side `pixel` (every sample,
// coarse or not, is a pixel's own b and tested as that pixel). It is called on several workers
// at once, and returns soon (Undecided, which is then never shown) once `stop` is set. The
// engine's LocusDepth fits it as Member when it returns `depth`, Undecided when it returns a
// negative value, Outside otherwise.
using TLocusPixelTest = std::function<TLocusVerdict(double bRe, double bIm, int depth, double pixel,
                                                    const std::atomic<bool>& stop)>;

// The engine's exact test (LocusDepth, with its default budget), fitted to the map: the map's
// default.
TLocusVerdict ExactLocusTest(double bRe, double bIm, int depth, double pixel,
                             const std::atomic<bool>& stop);

// The threads beside the window (ThreadsBesideTheWindow): the window's thread keeps a core.
int LocusMapThreads();

// A rectangle of pane pixels, pane-relative, right and bottom left out.
struct TPaneRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TPaneRect&, const TPaneRect&) = default;
};

class TLocusMap {
 public:
  // `notice`, when given, is called on a worker's thread when tiles start waiting for Drain; it
  // must be safe to call from any thread for the map's whole life. `starter` starts the
  // workers (a test's may fail): the map runs on those that start, and when none does, on the
  // window's thread, one row of a tile's samples each Drain.
  explicit TLocusMap(TLocusPixelTest test = ExactLocusTest, int threads = LocusMapThreads(),
                     std::function<void()> notice = {}, TThreadStarter starter = {});
  // Cancels the computation and joins the workers.
  ~TLocusMap();
  TLocusMap(const TLocusMap&) = delete;
  TLocusMap& operator=(const TLocusMap&) = delete;

  // A new map for the pane of `width` x `height` pixels showing `view`, all unknown, at the
  // depth LocusMapDepth gives its pixels; the computation of the one before is abandoned.
  // False, and nothing done, when the map already is (or is being computed) for the same view
  // and size.
  bool Start(const TPlaneView& view, int width, int height);
  // The same for a map of `width` x `height` pixels whose pixel (x, y) stands for
  // PickPoint(view, span, x, y): `view` spans `span` pixels, which the map may outgrow (a pane
  // whose last column and row pick the view's right and bottom edges). The depth is that of
  // span's pixels.
  bool Start(const TPlaneView& view, TPaneSize span, int width, int height);
  // Abandons the computation and forgets the map: no pixels, neither busy nor complete.
  void Stop();

  // Takes in the tiles finished since the last call, without waiting; returns the rectangles
  // of the pane they changed.
  std::vector<TPaneRect> Drain();

  // Work is left: the window should call Drain again.
  bool Busy() const;
  // Drain has something to do now: finished tiles wait, or the computation still waits to be
  // handed to the workers (a worker held the pool's lock). Without it, a busy map's next tile
  // comes with the notice.
  bool NeedsDrain() const;
  // Every pixel of the current map is known exactly.
  bool Complete() const;

  int Width() const { return MapWidth; }
  int Height() const { return MapHeight; }
  int Depth() const { return MapDepth; }
  // The verdict a pixel shows: its own, or that of the coarse sample that stands for it.
  // Undecided for a pixel not known at all and for a pixel outside the pane.
  TLocusVerdict Verdict(int x, int y) const;
  bool Member(int x, int y) const { return Verdict(x, y) == TLocusVerdict::Member; }
  // Row y's verdicts, Width() of them, each a TLocusVerdict as a byte (what Verdict gives
  // column by column); null outside the map. Valid until the next Start, Stop or Drain.
  const uint8_t* VerdictRow(int y) const;
  // The side of the block whose sample the pixel shows: 1 when known exactly, 8 or 2 for a
  // coarse sample's block, 0 when not known yet (or outside the pane).
  int KnownStep(int x, int y) const;

  // Workers inside a computation now (for the tests: 0 once the map is complete and they
  // went back to sleep).
  int RunningWorkers() const;
  // The workers that started (fewer than asked when the system would not start them all).
  int StartedWorkers() const { return Pool->Threads(); }

 private:
  void Post();
  void Apply(int tile);
  // The window's share: the next row of samples of the next tile, which is taken in once
  // complete. False when no tile is left.
  bool ComputeSharedRow(std::vector<TPaneRect>& damaged);

  const std::shared_ptr<const TLocusPixelTest> Test;
  const std::shared_ptr<TLocusTileQueue> Queue;
  std::shared_ptr<TLocusGeneration> Current;
  uint64_t Generations = 0;
  bool PostPending = false;
  // No worker could start: Drain computes the tiles, SharedTile's row SharedRow next.
  bool WindowShare = false;
  int SharedTile = 0, SharedRow = 0;
  int TilesDrained = 0;
  int MapWidth = 0, MapHeight = 0, MapDepth = 0;
  std::vector<uint8_t> Verdicts;      // TLocusVerdict per pixel, row by row
  std::vector<uint8_t> Steps;         // KnownStep per pixel
  std::vector<TLocusTileDone> Taken;  // what the last Drain took off the queue
  // Last, so that it is joined before anything the jobs might reach is gone.
  std::unique_ptr<TWorkerPool> Pool;
};
