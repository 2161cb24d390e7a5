#include "engine/exact_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/worker_pool.h"

namespace {

// The merge cells, in pixels: the finest a piece starts with, and the coarsest.
constexpr double FinestCell = 0x1p-10;
constexpr double CoarsestCell = 0x1p20;
// A merge that removes less than a fifth of the nodes at cells of this size finds a thin set.
constexpr double ThinCell = 0.25;
// Nodes walked between two looks at the stop token.
constexpr size_t StopCheckNodes = size_t(1) << 14;

// How far (x, y) lies outside [lo, hi): 0 inside.
inline double Outside(double t, double lo, double hi) {
  return std::max(0.0, std::max(lo - t, t - hi));
}

// The side, a power of two, of the cells of which 64 times `budget` would cover the bounding
// box of `frontier`'s nodes (0 for nodes on a line or a point).
double FirstCell(const TExactFrontier& frontier, size_t budget) {
  const size_t n = frontier.Size();
  const double* const u = frontier.Us();
  const double* const v = frontier.Vs();
  double uA = u[0], uB = u[0], vA = v[0], vB = v[0];
  for (size_t i = 1; i < n; ++i) {
    uA = std::min(uA, u[i]);
    uB = std::max(uB, u[i]);
    vA = std::min(vA, v[i]);
    vB = std::max(vB, v[i]);
  }
  const double side = std::sqrt((uB - uA) * (vB - vA) / double(budget)) / 8;
  return side > 0 && std::isfinite(side) ? std::exp2(std::floor(std::log2(side))) : 0.0;
}

}  // namespace

TExactOptions CoarseExactOptions() {
  TExactOptions options;
  options.LeafRadius = 2.0;
  options.FinalRadius = 2.0;
  options.ExtraDepths = 0;
  options.FrontierNodes = size_t(1) << 10;
  // Not let grow where merges find little: a thin set's frontier is small anyway.
  options.MostFrontierNodes = options.FrontierNodes;
  return options;
}

void TExactResult::Add(const TExactResult& piece) {
  Complete = Complete && piece.Complete;
  Displacement = std::max(Displacement, piece.Displacement);
  ErrorBound = std::max(ErrorBound, piece.ErrorBound);
  Nodes += piece.Nodes;
  PeakFrontierBytes = std::max(PeakFrontierBytes, piece.PeakFrontierBytes);
  SharedFrontierBytes = std::max(SharedFrontierBytes, piece.SharedFrontierBytes);
}

TExactRenderer::TExactRenderer(TPlanePoint b, const TPlaneView& view, int width, int height,
                               TExactStyle style, const TExactOptions& options)
    : B(b),
      Width(width),
      Height(height),
      Style(style),
      Options(options),
      Bounds(AttractorDisc(b)),
      Modulus(std::hypot(b.Re, b.Im)) {
  const TPaneSize size{double(width), double(height)};
  ScaleX = ::ScaleX(view, size);
  ScaleY = ::ScaleY(view, size);
  AbsX = std::fabs(ScaleX);
  AbsY = std::fabs(ScaleY);
  UnitsX = 1.0 / AbsX;
  UnitsY = 1.0 / AbsY;
  MaxScale = std::max(AbsX, AbsY);
  RootU = (Bounds.Centre.Re - view.XMin) * ScaleX;
  RootV = (view.YMax - Bounds.Centre.Im) * ScaleY;
  // The chaos game's points carry the rounding of their own steps, which the contraction
  // keeps within a few ulps of |z| / (1 - |b|); the walk's centres carry one rounding of a
  // pixel coordinate a depth, over about as many depths as the leaves lie deep.
  constexpr double Ulp = std::numeric_limits<double>::epsilon();
  const double far = 1.0 + std::hypot(Bounds.Centre.Re, Bounds.Centre.Im) + Bounds.Radius +
                     std::max({std::fabs(view.XMin), std::fabs(view.XMax), std::fabs(view.YMin),
                               std::fabs(view.YMax)});
  const double depths =
      Modulus > 0 ? std::log(Options.FinalRadius / (Bounds.Radius * MaxScale)) / std::log(Modulus)
                  : 1.0;
  const double walkDepths = std::clamp(depths, 1.0, 1e7) + Options.ExtraDepths + 8;
  Slack = 64 * Ulp * far / (1.0 - Modulus) +
          walkDepths * Ulp * far * MaxScale / std::min(AbsX, AbsY) * 2.0;
  // Pieces merge their nodes apart, so a merged node's weight might be counted in two pieces:
  // the density is drawn as one piece.
  if (style == TExactStyle::Density) {
    Options.PieceSize = std::max(width, height);
    Options.FrontierNodes = std::max(
        Options.FrontierNodes, std::min(DensityFrontierNodes, 64 * size_t(width) * size_t(height)));
  }
  const int side = std::max(1, Options.PieceSize);
  PiecesX = (width + side - 1) / side;
  PiecesY = (height + side - 1) / side;
  SplitPixels = Pieces() > 1 ? std::max(0.5 * side, 2 * Options.LeafRadius) : 0;
}

TExactPicture TExactRenderer::NewPicture() const {
  return TExactPicture(Width, Height, Style);
}

TExactRenderer::TPieceRect TExactRenderer::PieceRect(int piece) const {
  const int side = std::max(1, Options.PieceSize);
  const int c0 = (piece % PiecesX) * side, r0 = (piece / PiecesX) * side;
  return TPieceRect{c0, r0, std::min(Width, c0 + side), std::min(Height, r0 + side)};
}

bool TExactRenderer::WalkShallowDepths(const TStopToken& stop, TExactResult& result) const {
  const std::lock_guard<std::mutex> hold(ShallowLock);
  if (ShallowWalked) return true;
  TExactFrontiers frontiers;
  frontiers.Now.Reserve(1);
  frontiers.Now.Push(RootU, RootV, 0.0, 0.0, 1.0, BothHalvesMarks);
  TWalkDepth depth;
  depth.Radius = Bounds.Radius;
  TExactPicture none;
  Walk(TPieceRect{0, 0, Width, Height}, depth, SplitPixels, none, frontiers, stop, result);
  if (!result.Complete) return false;
  Shallow = std::move(frontiers.Now);
  ShallowDepth = depth;
  ShallowWalked = true;
  return true;
}

TExactResult TExactRenderer::RenderPiece(int piece, TExactPicture& picture,
                                         TExactFrontiers& frontiers, const TStopToken& stop) const {
  const TPieceRect rect = PieceRect(piece);
  TExactResult result;
  frontiers.Now.Clear();
  TWalkDepth depth;
  depth.Radius = Bounds.Radius;
  if (SplitPixels > 0) {
    if (!WalkShallowDepths(stop, result)) return result;
    depth = ShallowDepth;
    // The shallow nodes whose widened discs reach this piece.
    const size_t n = Shallow.Size();
    const double base = depth.Radius + Slack;
    const double* const U = Shallow.Us();
    const double* const V = Shallow.Vs();
    const double* const EX = Shallow.EXs();
    const double* const EY = Shallow.EYs();
    size_t reaching = 0;
    const auto reaches = [&](size_t i) {
      const double ox = std::max(0.0, Outside(U[i], rect.Column0, rect.Column1) - EX[i]) * UnitsX;
      const double oy = std::max(0.0, Outside(V[i], rect.Row0, rect.Row1) - EY[i]) * UnitsY;
      return ox * ox + oy * oy <= base * base;
    };
    for (size_t i = 0; i < n; ++i) reaching += reaches(i);
    frontiers.Now.Reserve(reaching);
    for (size_t i = 0; i < n; ++i)
      if (reaches(i))
        frontiers.Now.Push(U[i], V[i], EX[i], EY[i], Shallow.Ws()[i], Shallow.MarksOf()[i]);
  } else {
    frontiers.Now.Reserve(1);
    frontiers.Now.Push(RootU, RootV, 0.0, 0.0, 1.0, BothHalvesMarks);
  }
  const double spread = Walk(rect, depth, 0, picture, frontiers, stop, result);
  // The shallow nodes are held, once for all pieces, while the pieces run.
  result.SharedFrontierBytes = Shallow.Bytes();
  result.ErrorBound = spread + 2 * Slack * MaxScale;
  return result;
}

TExactResult TExactRenderer::Render(TExactPicture& picture, const TStopToken& stop) const {
  TExactFrontiers frontiers;
  TExactResult all;
  for (int piece = 0; piece < Pieces(); ++piece) {
    all.Add(RenderPiece(piece, picture, frontiers, stop));
    if (stop.StopRequested()) {
      all.Complete = false;
      break;
    }
  }
  return all;
}

TExactResult TExactRenderer::Render(TWorkerPool& pool, int threads, TExactPicture& picture,
                                    const TStopToken& stop) const {
  // The pieces' working memory, taken by a piece and handed back when it returns, so that
  // there are no more frontiers than pieces running at once.
  std::mutex lock;
  std::vector<std::unique_ptr<TExactFrontiers>> spare;
  TExactResult all;
  TPoolJob job;
  job.Pieces = Pieces();
  job.Threads = std::max(1, threads);
  job.Stop = stop;
  job.Work = [&](int piece, const TStopToken& token) {
    std::unique_ptr<TExactFrontiers> frontiers;
    {
      const std::lock_guard<std::mutex> hold(lock);
      if (!spare.empty()) {
        frontiers = std::move(spare.back());
        spare.pop_back();
      }
    }
    if (!frontiers) frontiers = std::make_unique<TExactFrontiers>();
    const TExactResult result = RenderPiece(piece, picture, *frontiers, token);
    const std::lock_guard<std::mutex> hold(lock);
    all.Add(result);
    spare.push_back(std::move(frontiers));
  };
  const std::shared_ptr<TPoolRun> run = pool.Start(std::move(job));
  run->Wait();
  if (run->PiecesDone() < Pieces() || stop.StopRequested()) all.Complete = false;
  return all;
}

double TExactRenderer::Walk(TPieceRect rect, TWalkDepth& at, double splitPixels,
                            TExactPicture& picture, TExactFrontiers& frontiers,
                            const TStopToken& stop, TExactResult& result) const {
  const int c0 = rect.Column0, r0 = rect.Row0, c1 = rect.Column1, r1 = rect.Row1;
  const bool density = Style == TExactStyle::Density;
  uint8_t* const marks = density ? nullptr : picture.Marks.data();
  double* const measure = density ? picture.Measure.data() : nullptr;
  const size_t stride = size_t(Width);
  const double lo0 = c0, hi0 = c1, lo1 = r0, hi1 = r1;

  // The farthest from A a lit pixel can lie, in plane units: a leaf whose disc lies in one
  // pixel lights a pixel that A meets; one that straddles pixels lights those that its disc,
  // widened by its box, meets: they lie within its radius, its reach and the box's corner.
  // (In plane units times MaxScale: pixels.)
  double spread = 0, displacement = 0;
  // The piece's pixels that have all the marks a pixel can get: when every one has, nothing
  // more can be lit and the walk ends (a view inside a fat set ends so).
  const bool plain = Style == TExactStyle::Plain;
  constexpr uint8_t all = BothHalvesMarks;
  const size_t pixels = size_t(c1 - c0) * size_t(r1 - r0);
  size_t full = 0;
  // Which of the piece's pixels have every mark, a bit each, row by row: lighting passes over
  // them at a word's cost (a fat set's widened leaves cover the same pixels again and again).
  // (The shallow depths, walked with no picture, light nothing.)
  const bool lights = !density && !picture.Marks.empty();
  const size_t words = (size_t(c1 - c0) + 63) / 64;
  std::vector<uint64_t> fullBits(lights ? words * size_t(r1 - r0) : 0, 0);
  if (lights)
    for (int row = r0; row < r1; ++row)
      for (int column = c0; column < c1; ++column)
        if (marks[size_t(row) * stride + size_t(column)] == BothHalvesMarks)
          fullBits[size_t(row - r0) * words + size_t(column - c0) / 64] |= uint64_t(1)
                                                                           << ((column - c0) % 64);
  // Lights the pixels of the piece that the disc of radius `reach` (plane units) about (u, v),
  // widened by the box (ex, ey) (pixels), meets; in the density style adds the weight to the
  // pixel of the centre.
  const auto light = [&](double u, double v, double radius, double reach, double ex, double ey,
                         bool inOnePixel, double w, uint8_t m) {
    const double box = std::sqrt(ex * UnitsX * (ex * UnitsX) + ey * UnitsY * (ey * UnitsY));
    const auto count = [&] {
      displacement = std::max(displacement, box);
      if (!inOnePixel) spread = std::max(spread, radius + reach + box);
    };
    if (density) {
      count();
      if (inOnePixel) {
        if (u >= lo0 && u < hi0 && v >= lo1 && v < hi1)
          measure[size_t(v) * stride + size_t(u)] += w;
        return;
      }
      // A leaf across pixel edges shares its weight among the pixels its disc's square
      // covers, by the part of the square in each: as if its measure were even across it.
      // For a real b the set lies on the real axis: the rows are the pane map's own.
      const double rx = reach * AbsX, ry = B.Im == 0 ? 0.0 : reach * AbsY;
      const double uA = u - rx, uB = u + rx;
      const double vA = B.Im == 0 ? std::floor(v) : v - ry, vB = B.Im == 0 ? vA + 1 : v + ry;
      const int cA = std::max(c0, int(std::floor(std::max(uA, lo0))));
      const int cB = std::min(c1 - 1, int(std::floor(std::min(uB, hi0))));
      const int rA = std::max(r0, int(std::floor(std::max(vA, lo1))));
      const int rB = std::min(r1 - 1, int(std::ceil(std::min(vB, hi1))) - 1);
      const double share = w / ((uB - uA) * (vB - vA));
      for (int row = rA; row <= rB; ++row) {
        const double h = std::min(vB, row + 1.0) - std::max(vA, double(row));
        if (h <= 0) continue;
        for (int column = cA; column <= cB; ++column) {
          const double l = std::min(uB, column + 1.0) - std::max(uA, double(column));
          if (l > 0) measure[size_t(row) * stride + size_t(column)] += share * l * h;
        }
      }
      return;
    }
    // Row by row, the columns whose pixels the widened disc meets: those within the half
    // width it has at the row's nearest edge.
    const double ry = reach * AbsY + ey;
    unsigned changed = 0;
    const int rA = std::max(r0, int(std::floor(std::max(v - ry, lo1))));
    const int rB = std::min(r1 - 1, int(std::floor(std::min(v + ry, hi1))));
    for (int row = rA; row <= rB; ++row) {
      const double dy = std::max(0.0, Outside(v, row, row + 1) - ey) * UnitsY;
      const double across = reach * reach - dy * dy;
      if (across < 0) continue;
      const double half = std::sqrt(across) * AbsX + ex;
      const int cA = std::max(c0, int(std::ceil(std::max(u - half - 1, lo0 - 1))));
      const int cB = std::min(c1 - 1, int(std::floor(std::min(u + half, hi0))));
      if (cA > cB) continue;
      uint8_t* const line = marks + size_t(row) * stride;
      uint64_t* const rowBits = fullBits.data() + size_t(row - r0) * words;
      const int wA = (cA - c0) / 64, wB = (cB - c0) / 64;
      for (int word = wA; word <= wB; ++word) {
        const int first = word == wA ? (cA - c0) % 64 : 0;
        const int last = word == wB ? (cB - c0) % 64 : 63;
        const uint64_t span = (~uint64_t(0) >> (63 - last)) & (~uint64_t(0) << first);
        for (uint64_t open = span & ~rowBits[word]; open != 0; open &= open - 1) {
          const int bit = std::countr_zero(open);
          const int column = c0 + 64 * word + bit;
          const uint8_t before = line[column];
          const uint8_t after = uint8_t(before | m);
          line[column] = after;
          changed |= unsigned(before ^ after);
          if (after == all) {
            rowBits[word] |= uint64_t(1) << bit;
            ++full;
          }
        }
      }
    }
    // A mark is as near A as the leaf that set it: one that set none adds nothing to the
    // bound.
    if (changed) count();
  };

  TExactFrontier* now = &frontiers.Now;
  TExactFrontier* next = &frontiers.Next;
  next->Clear();

  const size_t budget = std::max<size_t>(Options.FrontierNodes, 16);
  const size_t hardBudget = std::max(budget, Options.MostFrontierNodes);
  size_t trigger = budget / 2;
  double cell = FinestCell;
  bool merged = false;
  double pRe = at.PowerRe, pIm = at.PowerIm;  // b^depth
  double radius = at.Radius;
  int firstLeafDepth = -1;
  for (int depth = at.Depth; now->Size() > 0; ++depth) {
    const double rPixels = radius * MaxScale;
    if (splitPixels > 0 && rPixels <= splitPixels) {
      at = TWalkDepth{depth, pRe, pIm, radius};
      if (now != &frontiers.Now) std::swap(frontiers.Now, frontiers.Next);
      return 0;
    }
    const bool leaves = rPixels <= Options.LeafRadius;
    if (leaves && firstLeafDepth < 0) firstLeafDepth = depth;
    const bool final =
        leaves && (rPixels <= Options.FinalRadius || depth >= firstLeafDepth + Options.ExtraDepths);
    const double du = 0.5 * pRe * ScaleX, dv = -0.5 * pIm * ScaleY;
    const double base = radius + Slack;
    const size_t n = now->Size();
    const double* const U = now->Us();
    const double* const V = now->Vs();
    const double* const EX = now->EXs();
    const double* const EY = now->EYs();
    const double* const W = now->Ws();
    const uint8_t* const M = now->MarksOf();
    next->Clear();
    next->Reserve(2 * n);
    result.Nodes += n;
    for (size_t i = 0; i < n && full < pixels; ++i) {
      if ((i & (StopCheckNodes - 1)) == StopCheckNodes - 1 && stop.StopRequested()) {
        result.Complete = false;
        return 0;
      }
      const double u = U[i], v = V[i], ex = EX[i], ey = EY[i];
      const double ox = std::max(0.0, Outside(u, lo0, hi0) - ex) * UnitsX;
      const double oy = std::max(0.0, Outside(v, lo1, hi1) - ey) * UnitsY;
      if (ox * ox + oy * oy > base * base) continue;
      // A node whose box has outgrown its disc on both axes is lit at once: its descendants' discs,
      // widened by the same box, would light nearly the same pixels, one leaf at a time. (The
      // shallow depths, walked for every piece, light nothing.)
      const double box = std::sqrt(ex * UnitsX * (ex * UnitsX) + ey * UnitsY * (ey * UnitsY));
      if (!density && splitPixels == 0 && std::min(ex * UnitsX, ey * UnitsY) >= radius) {
        light(u, v, radius, base, ex, ey, false, W[i], M[i]);
        continue;
      }
      if (leaves) {
        const double rx = base * AbsX + ex, ry = base * AbsY + ey;
        const bool inOnePixel =
            std::floor(u - rx) == std::floor(u + rx) && std::floor(v - ry) == std::floor(v + ry);
        if (final || inOnePixel || box >= radius) {
          light(u, v, radius, base, ex, ey, inOnePixel, W[i], M[i]);
          continue;
        }
      }
      const double w = 0.5 * W[i];
      const uint8_t m0 = depth == 0 && !plain ? FirstHalfMark : M[i];
      const uint8_t m1 = depth == 0 && !plain ? SecondHalfMark : M[i];
      next->Push(u - du, v - dv, ex, ey, w, m0);
      next->Push(u + du, v + dv, ex, ey, w, m1);
    }
    if (full == pixels) break;
    // Merges pay where nodes crowd (a fat set's overlaps): there the cells grow until the
    // frontier is within its budget. Where a merge finds little to merge even at cells of a
    // quarter pixel (a thin set), the frontier is let grow instead, up to the hard budget, and
    // merged again only once it has doubled.
    if (next->Size() > trigger) {
      // A piece's first merge starts from cells 16 times finer than those at which nodes
      // filling their bounding box would come within the budget, not from the finest: in a fat
      // set, passes at finer cells merge next to nothing, one pass each.
      if (!merged) {
        merged = true;
        cell = std::max(cell, std::min(ThinCell / 2, FirstCell(*next, budget)));
      }
      for (;;) {
        const size_t before = next->Size();
        next->Merge(cell, density);
        const size_t after = next->Size();
        if (after <= budget / 4 || cell >= CoarsestCell) break;
        if (after > before - before / 5 && cell >= ThinCell && after <= hardBudget / 2) {
          trigger = std::max(budget / 2, 2 * after);
          break;
        }
        cell *= 2;
      }
      if (next->Size() <= budget / 16) cell = std::max(FinestCell, cell / 2);
    }
    result.PeakFrontierBytes = std::max(result.PeakFrontierBytes, frontiers.Bytes());
    std::swap(now, next);
    const double re = pRe * B.Re - pIm * B.Im;
    pIm = pRe * B.Im + pIm * B.Re;
    pRe = re;
    radius *= Modulus;
    if (stop.StopRequested()) {
      result.Complete = false;
      return 0;
    }
  }
  result.Displacement = std::max(result.Displacement, displacement * MaxScale);
  // A walk that splits the pane dropped every node before its depth: the pieces start from
  // none (frontiers.Now may still hold the depth before, which is not theirs to walk on).
  if (splitPixels > 0) frontiers.Now.Clear();
  return spread * MaxScale;
}
