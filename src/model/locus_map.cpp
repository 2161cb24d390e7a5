#include "model/locus_map.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

#include "engine/locus_test.h"
#include "engine/processor_count.h"
#include "engine/worker_pool.h"
#include "model/locus_map_depth.h"

namespace {

// The levels of the map, coarse first: the spacing of their samples and the side of their
// tiles, in pane pixels. Each spacing divides the one before and each tile side, so that a
// tile holds whole blocks and a pixel is sampled at the first level whose spacing divides both
// its column and its row.
struct TLevel {
  int Step;
  int TileSide;
};
constexpr std::array<TLevel, 3> Levels = {{{8, 64}, {2, 64}, {1, 32}}};
// The coarse levels' blocks are filled by FillBlocks<8> and FillBlocks<2>.
static_assert(Levels[0].Step == 8 && Levels[1].Step == 2);

// One row of a coarse level's blocks from `left` to `right`: a pixel takes its block's sample
// (in `samples`, the row of the samples) when its step is unknown (0) or coarser than `Step`,
// unless the block is that of a coarser level's sample (on a row of them, `rowOwn` false:
// the blocks whose column is a multiple of `coarser`). Block by block without branches, so
// that a block's pixels go by together.
template <int Step>
void FillBlocks(uint8_t* v, uint8_t* s, const uint8_t* samples, int left, int right, bool rowOwn,
                int coarser) {
  constexpr uint8_t mark = uint8_t(Step);
  int x = left;
  for (; x + Step <= right; x += Step) {
    if (!rowOwn && x % coarser == 0) continue;
    const uint8_t verdict = samples[x];
    for (int k = 0; k < Step; ++k) {
      const bool take = uint8_t(s[x + k] - 1) >= mark;
      s[x + k] = take ? mark : s[x + k];
      v[x + k] = take ? verdict : v[x + k];
    }
  }
  // The last block, cut by the map's edge.
  if (x < right && (rowOwn || x % coarser != 0))
    for (int k = x; k < right; ++k)
      if (uint8_t(s[k] - 1) >= mark) {
        s[k] = mark;
        v[k] = samples[x];
      }
}

uint8_t Byte(TLocusVerdict v) {
  return uint8_t(v);
}

}  // namespace

// One computation: the values the workers need, the tiles, and the pixels' verdicts as the
// workers find them. Every pixel is written by the one worker that computes its tile, and read
// on the window's thread only after the tile's notice, which the queue's lock orders after the
// writes.
struct TLocusGeneration {
  struct TTile {
    TPaneRect Rect;
    int Level;
  };

  uint64_t Number = 0;
  TPlaneView View;
  TPaneSize Span;  // the pixels the view spans
  int Width = 0, Height = 0, Depth = 0;
  double Pixel = 0;
  std::shared_ptr<const TLocusPixelTest> Test;
  std::vector<TTile> Tiles;
  std::vector<uint8_t> Verdicts;
  TStopToken Stop;

  // Whether the pixel is a sample of this level and of no coarser one.
  static bool SampledAt(int x, int y, int level) {
    const int step = Levels[size_t(level)].Step;
    if (x % step != 0 || y % step != 0) return false;
    if (level == 0) return true;
    const int coarser = Levels[size_t(level) - 1].Step;
    return x % coarser != 0 || y % coarser != 0;
  }

  // The worker's side: computes the samples of the tile's rows from `top` (a row of the
  // tile's samples) to `bottom`; false if it abandoned them for the stop.
  bool Compute(const TTile& tile, int top, int bottom) {
    const int step = Levels[size_t(tile.Level)].Step;
    for (int y = top; y < bottom; y += step)
      for (int x = tile.Rect.Left; x < tile.Rect.Right; x += step) {
        if (!SampledAt(x, y, tile.Level)) continue;
        if (Stop.StopRequested()) return false;
        const TPlanePoint b = PickPoint(View, Span, x, y);
        Verdicts[size_t(y) * size_t(Width) + size_t(x)] =
            Byte((*Test)(b.Re, b.Im, Depth, Pixel, Stop.Flag()));
      }
    // A stop during the last test leaves a tile that the window's thread drops by its
    // generation.
    return true;
  }
  bool Compute(const TTile& tile) { return Compute(tile, tile.Rect.Top, tile.Rect.Bottom); }
};

// Finished tiles on their way to the window's thread. A worker waits for the lock (the window's
// thread holds it only to swap the list out); the window's thread only tries it. The worker
// that puts the first notice into an empty queue calls the notice, outside the lock.
class TLocusTileQueue {
 public:
  explicit TLocusTileQueue(std::function<void()> notice) : Notice(std::move(notice)) {}

  void Push(TLocusTileDone done) {
    bool first = false;
    {
      const std::lock_guard lock(Lock);
      Done.push_back(done);
      first = !Waiting.exchange(true);
    }
    if (first && Notice) Notice();
  }
  // Swaps the waiting notices into `into` (emptied first); false if a worker held the lock.
  bool TryTake(std::vector<TLocusTileDone>& into) {
    into.clear();
    const std::unique_lock lock(Lock, std::try_to_lock);
    if (!lock) return false;
    std::swap(Done, into);
    Waiting = false;
    return true;
  }
  // Notices wait to be taken.
  bool Waits() const { return Waiting.load(); }

 private:
  const std::function<void()> Notice;
  std::mutex Lock;
  std::vector<TLocusTileDone> Done;
  std::atomic<bool> Waiting{false};  // Done is not empty; changed under Lock
};

TLocusVerdict ExactLocusTest(double bRe, double bIm, int depth, double pixel,
                             const std::atomic<bool>& stop) {
  const int d = LocusDepth(bRe, bIm, depth, pixel, &stop);
  return d == depth ? TLocusVerdict::Member
         : d < 0    ? TLocusVerdict::Undecided
                    : TLocusVerdict::Outside;
}

int LocusMapThreads() {
  return ThreadsBesideTheWindow();
}

TLocusMap::TLocusMap(TLocusPixelTest test, int threads, std::function<void()> notice,
                     TThreadStarter starter)
    : Test(std::make_shared<const TLocusPixelTest>(std::move(test))),
      Queue(std::make_shared<TLocusTileQueue>(std::move(notice))),
      Pool(std::make_unique<TWorkerPool>(threads, TWorkerPriority::Idle, std::move(starter))) {}

TLocusMap::~TLocusMap() {
  if (Current) Current->Stop.RequestStop();
  Pool.reset();
}

bool TLocusMap::Start(const TPlaneView& view, int width, int height) {
  return Start(view, TPaneSize{double(std::max(width, 0)), double(std::max(height, 0))}, width,
               height);
}

bool TLocusMap::Start(const TPlaneView& view, TPaneSize span, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (Current && Current->View == view && Current->Span.Width == span.Width &&
      Current->Span.Height == span.Height && Current->Width == width && Current->Height == height)
    return false;
  if (Current) Current->Stop.RequestStop();
  auto g = std::make_shared<TLocusGeneration>();
  // Numbered across Stop too, so that no tile still queued from before can pass for this one's.
  g->Number = ++Generations;
  g->View = view;
  g->Span = span;
  g->Width = width;
  g->Height = height;
  g->Pixel = LocusMapPixel(view, span);
  g->Depth = LocusMapDepth(g->Pixel);
  g->Test = Test;
  for (int level = 0; level < int(Levels.size()); ++level) {
    const int side = Levels[size_t(level)].TileSide;
    for (int top = 0; top < height; top += side)
      for (int left = 0; left < width; left += side)
        g->Tiles.push_back(
            {{left, top, std::min(left + side, width), std::min(top + side, height)}, level});
  }
  const size_t pixels = size_t(width) * size_t(height);
  // A verdict taken in before its tile was computed would show as Undecided.
  g->Verdicts.assign(pixels, Byte(TLocusVerdict::Undecided));
  Verdicts.assign(pixels, Byte(TLocusVerdict::Undecided));
  Steps.assign(pixels, 0);
  MapWidth = width;
  MapHeight = height;
  MapDepth = g->Depth;
  TilesDrained = 0;
  SharedTile = SharedRow = 0;
  Current = std::move(g);
  PostPending = !Current->Tiles.empty();
  Post();
  return true;
}

void TLocusMap::Stop() {
  if (Current) Current->Stop.RequestStop();
  Current.reset();
  PostPending = false;
  TilesDrained = 0;
  MapWidth = MapHeight = MapDepth = 0;
  Verdicts.clear();
  Steps.clear();
}

void TLocusMap::Post() {
  if (!PostPending) return;
  // One piece a tile, coarse first; a tile finished is announced with its generation.
  TPoolJob job{.Pieces = int(Current->Tiles.size()),
               .Threads = Pool->Size(),
               .Work =
                   [g = Current, queue = Queue](int tile, const TStopToken&) {
                     if (g->Compute(g->Tiles[size_t(tile)])) queue->Push({g->Number, tile});
                   },
               .Stop = Current->Stop};
  PostPending = Pool->TryStart(std::move(job)) == nullptr;
  // No worker could start: the tiles are the window's own, a row of samples each Drain.
  WindowShare = !PostPending && Pool->Threads() == 0;
}

bool TLocusMap::ComputeSharedRow(std::vector<TPaneRect>& damaged) {
  TLocusGeneration& g = *Current;
  if (SharedTile >= int(g.Tiles.size())) return false;
  const TLocusGeneration::TTile& tile = g.Tiles[size_t(SharedTile)];
  const int step = Levels[size_t(tile.Level)].Step;
  const int top = tile.Rect.Top + SharedRow * step;
  g.Compute(tile, top, std::min(top + step, tile.Rect.Bottom));
  if (top + step < tile.Rect.Bottom) {
    ++SharedRow;
    return true;
  }
  Apply(SharedTile);
  ++TilesDrained;
  damaged.push_back(tile.Rect);
  ++SharedTile;
  SharedRow = 0;
  return true;
}

std::vector<TPaneRect> TLocusMap::Drain() {
  std::vector<TPaneRect> damaged;
  if (!Current) return damaged;
  Post();
  if (WindowShare) {
    ComputeSharedRow(damaged);
    return damaged;
  }
  if (!Queue->TryTake(Taken)) return damaged;
  for (const TLocusTileDone& done : Taken) {
    // A tile of an abandoned computation: its pixels are not this map's.
    if (done.Generation != Current->Number) continue;
    Apply(done.Tile);
    ++TilesDrained;
    damaged.push_back(Current->Tiles[size_t(done.Tile)].Rect);
  }
  return damaged;
}

void TLocusMap::Apply(int tile) {
  const TLocusGeneration& g = *Current;
  const TLocusGeneration::TTile& t = g.Tiles[size_t(tile)];
  const size_t width = size_t(MapWidth);
  const uint8_t* const from = g.Verdicts.data();
  uint8_t* const verdicts = Verdicts.data();
  uint8_t* const steps = Steps.data();
  const TPaneRect& r = t.Rect;
  if (t.Level + 1 == int(Levels.size())) {
    // The finest level: every pixel of the tile that no coarser level samples is its own
    // sample and nothing else; row by row, straight from the workers' buffer.
    const int coarser = Levels[size_t(t.Level) - 1].Step;
    for (int y = r.Top; y < r.Bottom; ++y) {
      const size_t row = size_t(y) * width;
      if (y % coarser != 0) {
        std::copy(from + row + size_t(r.Left), from + row + size_t(r.Right),
                  verdicts + row + size_t(r.Left));
        std::fill(steps + row + size_t(r.Left), steps + row + size_t(r.Right), uint8_t(1));
        continue;
      }
      for (int x = r.Left; x < r.Right; ++x) {
        if (x % coarser == 0) continue;
        verdicts[row + size_t(x)] = from[row + size_t(x)];
        steps[row + size_t(x)] = 1;
      }
    }
    return;
  }
  // A coarse level: each sample is known exactly and stands for the rest of its block, where
  // nothing finer is known yet. The blocks are filled row by row across the tile.
  const int step = Levels[size_t(t.Level)].Step;
  const int coarser = t.Level == 0 ? 0 : Levels[size_t(t.Level) - 1].Step;
  for (int y = r.Top; y < r.Bottom; y += step) {
    const uint8_t* const samples = from + size_t(y) * width;
    for (int x = r.Left; x < r.Right; x += step) {
      if (!TLocusGeneration::SampledAt(x, y, t.Level)) continue;
      steps[size_t(y) * width + size_t(x)] = 1;
      verdicts[size_t(y) * width + size_t(x)] = samples[x];
    }
    // On a row of the coarser level's samples, the blocks of those samples are not this
    // level's.
    const bool rowOwn = coarser == 0 || y % coarser != 0;
    const int bottom = std::min(y + step, MapHeight);
    for (int by = y; by < bottom; ++by) {
      uint8_t* const v = verdicts + size_t(by) * width;
      uint8_t* const s = steps + size_t(by) * width;
      if (step == 8)
        FillBlocks<8>(v, s, samples, r.Left, r.Right, rowOwn, coarser);
      else
        FillBlocks<2>(v, s, samples, r.Left, r.Right, rowOwn, coarser);
    }
  }
}

bool TLocusMap::Busy() const {
  return Current && !Complete();
}

bool TLocusMap::NeedsDrain() const {
  return Current && (PostPending || Queue->Waits() ||
                     (WindowShare && SharedTile < int(Current->Tiles.size())));
}

bool TLocusMap::Complete() const {
  return Current && TilesDrained == int(Current->Tiles.size());
}

const uint8_t* TLocusMap::VerdictRow(int y) const {
  if (y < 0 || y >= MapHeight) return nullptr;
  return Verdicts.data() + size_t(y) * size_t(MapWidth);
}

TLocusVerdict TLocusMap::Verdict(int x, int y) const {
  if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight) return TLocusVerdict::Undecided;
  return TLocusVerdict(Verdicts[size_t(y) * size_t(MapWidth) + size_t(x)]);
}

int TLocusMap::KnownStep(int x, int y) const {
  if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight) return 0;
  return Steps[size_t(y) * size_t(MapWidth) + size_t(x)];
}

int TLocusMap::RunningWorkers() const {
  return Pool->Running();
}
