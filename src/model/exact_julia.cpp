#include "model/exact_julia.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

#include "engine/exact_renderer.h"
#include "engine/worker_pool.h"
#include "model/simple_dib.h"
#include "platform/color.h"

namespace {

// The window's thread draws coarse pieces for about this long at an idle step, at least one: a
// coarse piece takes a millisecond or two at most.
constexpr std::chrono::microseconds CoarseSlice{1000};
// A coarse piece that takes the window's thread longer than this (|b| near 1, where the walk
// is millions of depths deep) is given back to the workers, and the window's thread draws no
// more coarse pieces of that picture: it goes back to its input.
constexpr std::chrono::milliseconds CoarsePieceLimit{10};

// The pane rectangle that a piece of the renderer draws.
TPaneRect PieceRect(const TExactRenderer& renderer, int piece) {
  const TExactRenderer::TPieceRect r = renderer.PieceRect(piece);
  return {r.Column0, r.Row0, r.Column1, r.Row1};
}

}  // namespace

uint8_t ExactIndex(uint8_t marks, TExactStyle style) {
  if (marks == 0) return SystemIndex::White;
  if (style != TExactStyle::Halves) return SystemIndex::Black;
  switch (marks & BothHalvesMarks) {
    case FirstHalfMark:
      return SystemIndex::Green;
    case SecondHalfMark:
      return SystemIndex::Red;
    default:
      return SystemIndex::Yellow;
  }
}

// The workers' working memory, handed from piece to piece so that a new pick does not fault
// in its frontiers afresh. Only workers take its lock.
class TExactFrontierStock {
 public:
  std::unique_ptr<TExactFrontiers> Take() {
    {
      const std::lock_guard lock(Lock);
      if (!Spare.empty()) {
        std::unique_ptr<TExactFrontiers> frontiers = std::move(Spare.back());
        Spare.pop_back();
        return frontiers;
      }
    }
    return std::make_unique<TExactFrontiers>();
  }
  // `keep` false lets the memory go: the worker has no piece left to draw.
  void Give(std::unique_ptr<TExactFrontiers> frontiers, bool keep) {
    if (!keep) {
      // The last worker out empties the stock as well.
      std::vector<std::unique_ptr<TExactFrontiers>> spare;
      {
        const std::lock_guard lock(Lock);
        std::swap(spare, Spare);
      }
      return;
    }
    const std::lock_guard lock(Lock);
    Spare.push_back(std::move(frontiers));
  }

 private:
  std::mutex Lock;
  std::vector<std::unique_ptr<TExactFrontiers>> Spare;
};

// One computation: the two renderers, the pictures they draw into and a flag for each piece,
// coarse pieces first. Every pixel of a picture is written by the one worker that draws its
// piece, and read on the window's thread only after the piece's flag, which the worker raises
// (release) once the piece is drawn and the window's thread reads (acquire).
struct TExactGeneration {
  TExactGeneration(uint64_t number, const TExactJuliaRequest& r, std::function<void()> notice,
                   std::shared_ptr<TExactFrontierStock> stock)
      : Number(number),
        Bounds(AttractorBounds(r.B)),
        Coarse(r.B, Bounds, r.View, r.Width, r.Height, r.Style, CoarseExactOptions()),
        WorkersCoarse(r.B, Bounds, r.View, r.Width, r.Height, r.Style, CoarseExactOptions()),
        Fine(r.B, Bounds, r.View, r.Width, r.Height, r.Style),
        CoarsePicture(Coarse.NewPicture()),
        FinePicture(Fine.NewPicture()),
        Pieces(size_t(Coarse.Pieces() + Fine.Pieces())),
        Claimed(size_t(Coarse.Pieces())),
        Notice(std::move(notice)),
        Stock(std::move(stock)) {}

  int CoarsePieces() const { return Coarse.Pieces(); }
  int AllPieces() const { return int(Pieces.size()); }

  // Takes coarse piece `piece` for one side: false when the other side has it.
  bool Claim(int piece) { return !Claimed[size_t(piece)].exchange(true); }
  // Gives a claimed coarse piece back, for a worker that has not yet come to it.
  void Release(int piece) { Claimed[size_t(piece)].store(false); }

  // The worker's side: the job's first pieces are the coarse ones from the last on (the window's
  // thread draws them from the first on, and each side skips what the other took), then the
  // picture's own. Draws the piece and raises its flag.
  void Draw(int job) {
    const bool coarse = job < CoarsePieces();
    const int piece = coarse ? CoarsePieces() - 1 - job : job;
    if (coarse && !Claim(piece)) {
      ++Begun;
      return;
    }
    std::unique_ptr<TExactFrontiers> frontiers = Stock->Take();
    const TExactResult result =
        coarse ? WorkersCoarse.RenderPiece(piece, CoarsePicture, *frontiers, Stop)
               : Fine.RenderPiece(piece - CoarsePieces(), FinePicture, *frontiers, Stop);
    // The last pieces' workers let go of their memory: the picture rests once they are drawn.
    Stock->Give(std::move(frontiers), ++Begun + 1 < AllPieces());
    // A stopped piece is never shown.
    if (!result.Complete) return;
    Pieces[size_t(piece)].store(true, std::memory_order_release);
    if (!Waiting.exchange(true) && Notice) Notice();
  }

  const uint64_t Number;
  // A's disc and hull, reckoned once on the window's thread for the three renderers.
  const TExactBounds Bounds;
  // The coarse picture's renderers, the same twice: one for the window's thread, one for the
  // workers, so that the window's thread takes no lock a worker holds (a renderer's first piece
  // walks the shallow depths for all under a lock of its own).
  const TExactRenderer Coarse;
  const TExactRenderer WorkersCoarse;
  const TExactRenderer Fine;
  TExactPicture CoarsePicture;
  TExactPicture FinePicture;
  std::vector<std::atomic<bool>> Pieces;
  std::vector<std::atomic<bool>> Claimed;  // per coarse piece: a side draws it
  // Drawn pieces wait for the window's thread: set by the worker that raises a piece's flag,
  // cleared by Drain before it looks at the flags, so that no piece is missed.
  std::atomic<bool> Waiting{false};
  std::atomic<int> Begun{0};  // the job's pieces drawn, skipped or stopped
  // Skips the pieces not begun, and stops those being drawn.
  TStopToken Stop;
  const std::function<void()> Notice;
  const std::shared_ptr<TExactFrontierStock> Stock;
};

TExactJulia::TExactJulia(int threads, std::function<void()> notice)
    : Stock(std::make_shared<TExactFrontierStock>()),
      Notice(std::move(notice)),
      Pool(std::make_unique<TWorkerPool>(threads, TWorkerPriority::Idle)) {}

TExactJulia::~TExactJulia() {
  if (Current) Current->Stop.RequestStop();
  Pool.reset();
}

bool TExactJulia::Start(const TExactJuliaRequest& request) {
  if (Current && request == Shown) return false;
  if (Current) Current->Stop.RequestStop();
  Current = std::make_shared<TExactGeneration>(++Generations, request, Notice, Stock);
  Shown = request;
  const size_t pixels = size_t(request.Width) * size_t(request.Height);
  ShownMarks.assign(pixels, 0);
  FineShown.assign(pixels, 0);
  Taken.assign(size_t(Current->AllPieces()), 0);
  CoarseLeft = Current->CoarsePieces();
  NextCoarse = 0;
  FineLeft = Current->AllPieces() - CoarseLeft;
  PostPending = true;
  Post();
  return true;
}

void TExactJulia::Stop() {
  if (Current) Current->Stop.RequestStop();
  Current.reset();
  Shown = TExactJuliaRequest{};
  PostPending = WindowShare = false;
  Run.reset();
  CoarseLeft = FineLeft = NextCoarse = 0;
  Taken.clear();
  ShownMarks.clear();
  FineShown.clear();
}

void TExactJulia::Post() {
  if (!PostPending) return;
  TPoolJob job{Current->AllPieces(), Pool->Size(),
               [g = Current](int piece, const TStopToken&) { g->Draw(piece); }, Current->Stop};
  Run = Pool->TryStart(std::move(job));
  PostPending = Run == nullptr;
  // No worker could start: the pieces are the window's own, one each Drain.
  WindowShare = Run && Pool->Threads() == 0;
}

std::vector<TPaneRect> TExactJulia::Drain() {
  std::vector<TPaneRect> changed;
  if (!Current) return changed;
  Post();
  DrawCoarse(changed);
  if (WindowShare) Run->RunPiece();
  if (!Current->Waiting.exchange(false)) return changed;
  for (int piece = 0; piece < Current->AllPieces(); ++piece) {
    if (Taken[size_t(piece)] || !Current->Pieces[size_t(piece)].load(std::memory_order_acquire))
      continue;
    Taken[size_t(piece)] = 1;
    const TPaneRect rect = Apply(piece);
    if (rect.Right > rect.Left && rect.Bottom > rect.Top) changed.push_back(rect);
  }
  return changed;
}

void TExactJulia::DrawCoarse(std::vector<TPaneRect>& changed) {
  TExactGeneration& g = *Current;
  const auto until = std::chrono::steady_clock::now() + CoarseSlice;
  while (NextCoarse < g.CoarsePieces()) {
    const int piece = NextCoarse++;
    // Its pixels are all shown finely already, or a worker has it.
    if (Taken[size_t(piece)] || !g.Claim(piece)) continue;
    const TExactResult result =
        g.Coarse.RenderPiece(piece, g.CoarsePicture, WindowFrontiers,
                             g.Stop.Until(std::chrono::steady_clock::now() + CoarsePieceLimit));
    if (!result.Complete) {
      g.Release(piece);
      NextCoarse = g.CoarsePieces();
      return;
    }
    Taken[size_t(piece)] = 1;
    const TPaneRect rect = Apply(piece);
    if (rect.Right > rect.Left && rect.Bottom > rect.Top) changed.push_back(rect);
    if (std::chrono::steady_clock::now() >= until) break;
  }
}

TPaneRect TExactJulia::Apply(int piece) {
  const TExactGeneration& g = *Current;
  const size_t width = size_t(Shown.Width);
  if (piece >= g.CoarsePieces()) {
    const TPaneRect r = PieceRect(g.Fine, piece - g.CoarsePieces());
    for (int y = r.Top; y < r.Bottom; ++y) {
      const size_t row = size_t(y) * width;
      std::copy(g.FinePicture.Marks.begin() + ptrdiff_t(row + size_t(r.Left)),
                g.FinePicture.Marks.begin() + ptrdiff_t(row + size_t(r.Right)),
                ShownMarks.begin() + ptrdiff_t(row + size_t(r.Left)));
      std::fill(FineShown.begin() + ptrdiff_t(row + size_t(r.Left)),
                FineShown.begin() + ptrdiff_t(row + size_t(r.Right)), uint8_t(1));
    }
    --FineLeft;
    // A coarse piece whose pixels are all shown finely no longer holds up the first paint.
    for (int c = 0; c < g.CoarsePieces(); ++c) {
      if (Taken[size_t(c)]) continue;
      const TPaneRect cr = PieceRect(g.Coarse, c);
      bool covered = true;
      for (int y = cr.Top; y < cr.Bottom && covered; ++y)
        covered = std::all_of(FineShown.begin() + ptrdiff_t(size_t(y) * width + size_t(cr.Left)),
                              FineShown.begin() + ptrdiff_t(size_t(y) * width + size_t(cr.Right)),
                              [](uint8_t f) { return f != 0; });
      if (covered) {
        Taken[size_t(c)] = 1;
        --CoarseLeft;
      }
    }
    return r;
  }
  const TPaneRect r = PieceRect(g.Coarse, piece);
  for (int y = r.Top; y < r.Bottom; ++y) {
    const size_t row = size_t(y) * width;
    for (size_t x = row + size_t(r.Left); x < row + size_t(r.Right); ++x)
      ShownMarks[x] = FineShown[x] ? ShownMarks[x] : g.CoarsePicture.Marks[x];
  }
  --CoarseLeft;
  return r;
}

bool TExactJulia::NeedsDrain() const {
  return Current && (PostPending || Current->Waiting.load() ||
                     NextCoarse < Current->CoarsePieces() || (WindowShare && !Run->Done()));
}

bool TExactJulia::CoarseShown() const {
  return Current && CoarseLeft == 0;
}

bool TExactJulia::Complete() const {
  return Current && FineLeft == 0;
}

void TExactJulia::Paint(SimpleDIB& image, const TRect& pane, const TPaneRect& rect) const {
  if (ShownMarks.empty()) return;
  const SimpleDIB::TPlotter plot = image.Plotter();
  const int right = std::min({rect.Right, Shown.Width, pane.Width()});
  const int bottom = std::min({rect.Bottom, Shown.Height, pane.Height()});
  for (int y = std::max(rect.Top, 0); y < bottom; ++y) {
    const int imageY = pane.top + y;
    if (imageY < 0 || imageY >= plot.Height) continue;
    uint8_t* const row = plot.Row(imageY);
    const uint8_t* const marks = ShownMarks.data() + size_t(y) * size_t(Shown.Width);
    for (int x = std::max(rect.Left, 0); x < right; ++x) {
      const int imageX = pane.left + x;
      if (imageX < plot.Width) row[imageX] = ExactIndex(marks[x], Shown.Style);
    }
  }
}

int TExactJulia::RunningWorkers() const {
  return Pool->Running();
}
