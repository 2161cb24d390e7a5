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
// The most depths whose boxes are kept (a b next to the unit circle walks far deeper: its nodes
// are bounded by their discs alone).
constexpr double MostBoxDepths = 1 << 16;
// Above this |b| (1 / sqrt 2) a set may have area: its pieces are worth seeding.
constexpr double FatModulus = 0.7071;
// The seeds' digits, and the most points a seeding node takes.
constexpr uint64_t SeedDigits = 0x9E3779B97F4A7C15ull;
constexpr size_t MostSeedsANode = 4096;
// How near a pixel edge, beyond the rounding, a seed may lie and still mark its pixel.
constexpr double SeedEdge = 1e-9;
// A seeded piece's holes are searched for round by round, at most MostHoles a round and
// HoleRounds rounds: a pixel that HoleNeighbours of its eight neighbours have the mark it lacks,
// from at most HoleTries of the nodes whose boxes hold it, each search taking at most
// HoleSearchNodes nodes, and all of a piece's searches at most HoleBudget nodes a pixel and
// HoleCredit more for each pixel found.
constexpr size_t MostHoles = 1024;
constexpr int HoleTries = 4;
constexpr size_t HoleSearchNodes = 512;
constexpr int HoleRounds = 24;
constexpr int HoleNeighbours = 4;
constexpr size_t HoleBudget = 2;
constexpr size_t HoleCredit = 128;
// The most nodes looked at for the ones whose boxes hold a hole.
constexpr size_t HoleExamine = 256;
// The half side of its nodes' boxes, in pixels, at which a piece is seeded.
constexpr double SeedBoxPixels = 16;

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
  // Not seeded: the seeds would cost more than this walk.
  options.SeedPoints = 0;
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
    : TExactRenderer(b, AttractorBounds(b), view, width, height, style, options) {}

TExactRenderer::TExactRenderer(TPlanePoint b, const TExactBounds& bounds, const TPlaneView& view,
                               int width, int height, TExactStyle style,
                               const TExactOptions& options)
    : B(b),
      Width(width),
      Height(height),
      Style(style),
      Options(options),
      Bounds(bounds.Disc),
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
  // The boxes by depth, summed from the deepest term up, so that every sum adds terms no larger
  // than itself, from the loose bound |b|^n / (2 (1 - |b|)) of the tail beyond the last (which
  // is below 2^-40 of the boxes the walk uses), and widened by far more than the rounding.
  const double tailTerms = Modulus > 0 ? 40.0 / -std::log2(Modulus) : 1.0;
  const double boxDepths = walkDepths + tailTerms + 2;
  if (boxDepths <= MostBoxDepths) {
    const size_t n = size_t(boxDepths);
    Powers.resize(n);
    PowerModuli.resize(n);
    double pRe = 1, pIm = 0;
    for (size_t j = 0; j < n; ++j) {
      Powers[j] = TPlanePoint{pRe, pIm};
      PowerModuli[j] = std::hypot(pRe, pIm);
      const double next = pRe * b.Re - pIm * b.Im;
      pIm = pRe * b.Im + pIm * b.Re;
      pRe = next;
    }
    const double tail = std::hypot(pRe, pIm) / (2.0 * (1.0 - Modulus));
    BoxX.resize(n);
    BoxY.resize(n);
    double x = tail, y = tail;
    for (size_t j = n; j-- > 0;) {
      x += 0.5 * std::fabs(Powers[j].Re);
      y += 0.5 * std::fabs(Powers[j].Im);
      BoxX[j] = x * (1 + 1e-9);
      BoxY[j] = y * (1 + 1e-9);
    }
  }
  // The columns of each row that A's hull meets, and in halves those that each half's meets (the
  // hulls of b A and b A + 1 are b and b + 1 times A's): no leaf lights a pixel beyond, and a
  // node need not wait for one (a real b's set is a segment on its row: the boxes bound it
  // already).
  if (style != TExactStyle::Density && b.Im != 0) {
    const std::vector<TPlanePoint>& hull = bounds.Hull;
    const double margin = 2 * Slack * MaxScale + 1e-9 * Bounds.Radius * MaxScale + 1e-6;
    const auto spans = [&](const std::vector<TPlanePoint>& corners, uint8_t marks) {
      std::vector<double> low(size_t(height), std::numeric_limits<double>::infinity());
      std::vector<double> high(size_t(height), -std::numeric_limits<double>::infinity());
      const size_t count = corners.size();
      for (size_t k = 0; k < count; ++k) {
        const TPlanePoint p = corners[k], q = corners[(k + 1) % count];
        const double pu = (p.Re - view.XMin) * ScaleX, pv = (view.YMax - p.Im) * ScaleY;
        const double qu = (q.Re - view.XMin) * ScaleX, qv = (view.YMax - q.Im) * ScaleY;
        const double vA = std::min(pv, qv), vB = std::max(pv, qv);
        const double rowA = std::max(0.0, std::floor(vA - margin));
        const double rowB = std::min(double(height - 1), std::floor(vB + margin));
        for (double row = rowA; row <= rowB; ++row) {
          // The part of the edge in the row's band, widened by the margin: its ends' columns.
          const double tA = std::max(vA, row - margin), tB = std::min(vB, row + 1 + margin);
          if (tA > tB) continue;
          const auto at = [&](double t) {
            return pu + (qu - pu) * std::clamp((t - pv) / (qv - pv), 0.0, 1.0);
          };
          const double uA = qv == pv ? pu : at(tA), uB = qv == pv ? qu : at(tB);
          const size_t r = size_t(row);
          low[r] = std::min({low[r], uA, uB});
          high[r] = std::max({high[r], uA, uB});
        }
      }
      HullFrom[marks].assign(size_t(height), 0);
      HullTo[marks].assign(size_t(height), -1);
      for (size_t r = 0; r < size_t(height); ++r) {
        if (!(low[r] <= high[r])) continue;
        HullFrom[marks][r] = int(std::clamp(std::floor(low[r] - margin), 0.0, double(width)));
        HullTo[marks][r] = int(std::clamp(std::floor(high[r] + margin), -1.0, double(width - 1)));
      }
    };
    if (!hull.empty()) {
      spans(hull, BothHalvesMarks);
      if (style == TExactStyle::Halves) {
        std::vector<TPlanePoint> half(hull.size());
        for (const uint8_t mark : {FirstHalfMark, SecondHalfMark}) {
          const double shift = mark == FirstHalfMark ? 0.0 : 1.0;
          for (size_t k = 0; k < hull.size(); ++k)
            half[k] = TPlanePoint{b.Re * hull[k].Re - b.Im * hull[k].Im + shift,
                                  b.Re * hull[k].Im + b.Im * hull[k].Re};
          spans(half, mark);
        }
      }
    }
  }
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

void TExactRenderer::BoxAt(int depth, double radius, double& across, double& down) const {
  const bool boxed = depth >= 0 && size_t(depth) < BoxX.size();
  across = ((boxed ? std::min(BoxX[size_t(depth)], radius) : radius) + Slack) * AbsX;
  // A real b's set lies on the real axis, whose row every centre and every point of the walk
  // gets by the same rounding as the pane's map: the box is flat, with no margin.
  down =
      B.Im == 0 ? 0.0 : ((boxed ? std::min(BoxY[size_t(depth)], radius) : radius) + Slack) * AbsY;
}

bool TExactRenderer::ClipToHull(uint8_t marks, int row, int& from, int& to) const {
  const std::vector<int>& hullFrom = HullFrom[marks];
  if (!hullFrom.empty()) {
    from = std::max(from, hullFrom[size_t(row)]);
    to = std::min(to, HullTo[marks][size_t(row)]);
  }
  return from <= to;
}

bool TExactRenderer::Seed(TPieceRect rect, const TWalkDepth& depth, const TExactFrontier& nodes,
                          TExactPicture& picture) const {
  // Seeds pay where a piece's pixels fill up: a set with area, or a real b's segment with
  // length. They would only cost time in a set without (|b| at most 1 / sqrt 2, or 1 / 2 for a
  // real b: its dimension is below 2, or 1).
  const bool fat = B.Im == 0 ? Modulus > 0.5 : Modulus > FatModulus;
  if (Style == TExactStyle::Density || picture.Marks.empty() || !Options.DropCoveredNodes ||
      Options.SeedPoints <= 0 || !fat)
    return false;
  // A node's part of A is P + b^k (A - c) (P its centre, k its depth): the points z of the orbit
  // of 0 under z -> b z + d are points of A, in the half d says, so P + b^k (z - c) is a point of
  // the node's part, in the node's half. A merged node's other parts lie elsewhere; its own
  // centre is a node's of the tree, and its half is its own only if it has one mark.
  const bool plain = Style == TExactStyle::Plain;
  const bool root = depth.Depth == 0;
  const size_t n = nodes.Size();
  const uint8_t* const M = nodes.MarksOf();
  const auto seeds = [&](size_t i) { return plain || root || M[i] != BothHalvesMarks; };
  size_t seeding = 0;
  for (size_t i = 0; i < n; ++i) seeding += seeds(i);
  if (seeding == 0) return false;
  // Points are taken a few at a time, the same for every node, until as many as SeedPoints a
  // pixel have landed in the piece (a node's part of A may lie mostly outside it).
  const double pixels = double(rect.Column1 - rect.Column0) * double(rect.Row1 - rect.Row0);
  const double wanted = Options.SeedPoints * pixels;
  constexpr size_t Batch = 16;
  double du[Batch], dv[Batch];
  uint8_t half[Batch];
  uint64_t state = SeedDigits;
  double re = 0, im = 0;
  // A point within the rounding of a pixel edge might be the neighbour's: skipped.
  // (A real b's points lie on the row of the real axis exactly.)
  const double edgeU = Slack * AbsX + SeedEdge, edgeV = B.Im == 0 ? 0.0 : Slack * AbsY + SeedEdge;
  const double lo0 = rect.Column0, lo1 = rect.Row0;
  const double w = rect.Column1 - rect.Column0, h = rect.Row1 - rect.Row0;
  const size_t stride = size_t(Width);
  uint8_t* const marks = picture.Marks.data();
  uint8_t* const origin = marks + size_t(rect.Row0) * stride + size_t(rect.Column0);
  const double* const U = nodes.Us();
  const double* const V = nodes.Vs();
  double landed = 0;
  for (size_t taken = 0; taken < MostSeedsANode && landed < wanted;) {
    // As many points as should bring the rest, half of them landing, within a batch.
    const size_t points =
        size_t(std::clamp(std::ceil(2 * (wanted - landed) / double(seeding)), 1.0, double(Batch)));
    taken += points;
    for (size_t j = 0; j < points; ++j) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      const unsigned d = unsigned(state >> 63);
      const double r = B.Re * re - B.Im * im + d;
      im = B.Re * im + B.Im * re;
      re = r;
      const double x = re - Bounds.Centre.Re, y = im - Bounds.Centre.Im;
      du[j] = (depth.PowerRe * x - depth.PowerIm * y) * ScaleX;
      dv[j] = -(depth.PowerRe * y + depth.PowerIm * x) * ScaleY;
      half[j] = d == 0 ? FirstHalfMark : SecondHalfMark;
    }
    size_t in = 0;
    for (size_t i = 0; i < n; ++i) {
      if (!seeds(i)) continue;
      const double x0 = U[i] - lo0, y0 = V[i] - lo1;
      for (size_t j = 0; j < points; ++j) {
        const double x = x0 + du[j], y = y0 + dv[j];
        if (!(x >= 0 && x < w && y >= 0 && y < h)) continue;
        ++in;
        // Within the piece the truncation is the floor.
        const int cx = int(x), cy = int(y);
        const double fx = x - cx, fy = y - cy;
        if (fx < edgeU || fx > 1 - edgeU || fy < edgeV || fy > 1 - edgeV) continue;
        uint8_t& pixel = origin[size_t(cy) * stride + size_t(cx)];
        if (plain)
          pixel = BothHalvesMarks;
        else
          pixel |= root ? half[j] : M[i];
      }
    }
    landed += double(in);
  }
  return true;
}

void TExactRenderer::FillHoles(TPieceRect rect, const TWalkDepth& depth,
                               const TExactFrontier& nodes, TExactPicture& picture) const {
  const int c0 = rect.Column0, r0 = rect.Row0, c1 = rect.Column1, r1 = rect.Row1;
  const bool plain = Style == TExactStyle::Plain;
  const size_t stride = size_t(Width);
  uint8_t* const marks = picture.Marks.data();
  const size_t n = nodes.Size();
  if (n == 0) return;
  const double* const U = nodes.Us();
  const double* const V = nodes.Vs();
  const uint8_t* const M = nodes.MarksOf();
  double hx, hy;
  BoxAt(depth.Depth, depth.Radius, hx, hy);
  // Whether a depth-first search of the part of A below node i, nearer child first, finds a
  // node whose box lies inside pixel (column, row): that node's part, a part of A, meets it.
  struct TSearch {
    double U, V;
    int Depth;
  };
  std::vector<TSearch> stack;
  // The nodes the searches may take: a few a pixel, and more for each pixel found, so that where
  // they mostly fail (a fuzzy edge) they soon stop, the walk being the cheaper way there.
  size_t budget = HoleBudget * size_t(c1 - c0) * size_t(r1 - r0);
  const auto meets = [&](size_t i, int column, int row) {
    const double x0 = column, x1 = column + 1.0, y0 = row, y1 = row + 1.0;
    const double cu = column + 0.5, cv = row + 0.5;
    stack.assign(1, TSearch{U[i], V[i], depth.Depth});
    for (size_t searched = 0; !stack.empty() && searched < HoleSearchNodes && budget > 0;
         ++searched, --budget) {
      const TSearch at = stack.back();
      stack.pop_back();
      if (size_t(at.Depth) >= Powers.size()) continue;
      double bx, by;
      BoxAt(at.Depth, Bounds.Radius * PowerModuli[size_t(at.Depth)], bx, by);
      if (Outside(at.U, x0, x1) > bx || Outside(at.V, y0, y1) > by) continue;
      if (at.U - bx >= x0 && at.U + bx < x1 && at.V - by >= y0 && at.V + by < y1) return true;
      const TPlanePoint power = Powers[size_t(at.Depth)];
      const double du = 0.5 * power.Re * ScaleX, dv = -0.5 * power.Im * ScaleY;
      const TSearch a{at.U - du, at.V - dv, at.Depth + 1}, b{at.U + du, at.V + dv, at.Depth + 1};
      const double aU = a.U - cu, aV = a.V - cv, bU = b.U - cu, bV = b.V - cv;
      const bool aNearer = aU * aU + aV * aV < bU * bU + bV * bV;
      stack.push_back(aNearer ? b : a);
      stack.push_back(aNearer ? a : b);
    }
    return false;
  };
  // The nodes by the cell of the piece their centre lies in, cells as wide as a node's box, so
  // that the nodes whose boxes hold a pixel lie in the nine cells about it.
  const double cellSide = std::max(hx, hy) + 1;
  const int cellsX = int(std::ceil((c1 - c0) / cellSide)) + 2;
  const int cellsY = int(std::ceil((r1 - r0) / cellSide)) + 2;
  const auto cellOf = [&](double u, double v, int& cx, int& cy) {
    cx = int(std::floor((u - c0) / cellSide)) + 1;
    cy = int(std::floor((v - r0) / cellSide)) + 1;
    return cx >= 0 && cx < cellsX && cy >= 0 && cy < cellsY;
  };
  std::vector<uint32_t> cellStarts(size_t(cellsX) * size_t(cellsY) + 1, 0);
  std::vector<uint32_t> cellNodes;
  {
    std::vector<int> cellIndex(n, -1);
    for (size_t i = 0; i < n; ++i) {
      int cx, cy;
      if (!std::isfinite(U[i]) || !std::isfinite(V[i]) || std::fabs(U[i] - c0) > 1e9 ||
          std::fabs(V[i] - r0) > 1e9 || !cellOf(U[i], V[i], cx, cy))
        continue;
      cellIndex[i] = cy * cellsX + cx;
      ++cellStarts[size_t(cellIndex[i]) + 1];
    }
    for (size_t c = 1; c < cellStarts.size(); ++c) cellStarts[c] += cellStarts[c - 1];
    cellNodes.resize(cellStarts.back());
    std::vector<uint32_t> fill(cellStarts.begin(), cellStarts.end() - 1);
    for (size_t i = 0; i < n; ++i)
      if (cellIndex[i] >= 0) cellNodes[fill[size_t(cellIndex[i])]++] = uint32_t(i);
  }
  // Round by round, from the seeded pixels outwards: a pixel without a mark that most of its
  // eight neighbours have (or could never have: beyond the piece, or beyond A's hull) is
  // searched for from a few of the nodes whose boxes hold it, once; after the first round, only
  // the neighbours of the pixels the round before found.
  const int width = c1 - c0;
  std::vector<uint8_t> tried(size_t(width) * size_t(r1 - r0), 0);
  std::vector<std::pair<int, int>> holes, found;
  std::vector<std::pair<double, uint32_t>> near;
  for (const uint8_t mark : {FirstHalfMark, SecondHalfMark}) {
    if (plain && mark == SecondHalfMark) break;
    std::fill(tried.begin(), tried.end(), 0);
    const auto lit = [&](int column, int row) {
      return (marks[size_t(row) * stride + size_t(column)] & mark) != 0;
    };
    const uint8_t spans = plain ? BothHalvesMarks : mark;
    const auto inHull = [&](int column, int row) {
      int from = column, to = column;
      return ClipToHull(spans, row, from, to);
    };
    const auto has = [&](int column, int row) {
      return column < c0 || column >= c1 || row < r0 || row >= r1 || lit(column, row) ||
             !inHull(column, row);
    };
    const auto candidate = [&](int column, int row) {
      if (column < c0 || column >= c1 || row < r0 || row >= r1 || has(column, row) ||
          tried[size_t(row - r0) * size_t(width) + size_t(column - c0)])
        return;
      int around = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          around += (dx != 0 || dy != 0) && has(column + dx, row + dy);
      if (around < HoleNeighbours || holes.size() >= MostHoles) return;
      tried[size_t(row - r0) * size_t(width) + size_t(column - c0)] = 1;
      holes.emplace_back(column, row);
    };
    holes.clear();
    for (int row = r0; row < r1; ++row)
      for (int column = c0; column < c1; ++column) candidate(column, row);
    for (int round = 0; round < HoleRounds && !holes.empty() && budget > 0; ++round) {
      found.clear();
      for (const auto& [column, row] : holes) {
        // The nodes whose boxes hold the pixel, those with their centres nearest it first: the
        // pixel lies well inside their parts' boxes.
        int cx, cy;
        cellOf(column + 0.5, row + 0.5, cx, cy);
        near.clear();
        size_t examined = 0;
        const auto look = [&](int gx, int gy) {
          if (gx < 0 || gx >= cellsX || gy < 0 || gy >= cellsY) return;
          const size_t cell = size_t(gy) * size_t(cellsX) + size_t(gx);
          for (uint32_t k = cellStarts[cell]; k < cellStarts[cell + 1] && examined < HoleExamine;
               ++k, ++examined) {
            const size_t i = cellNodes[k];
            if (!plain && M[i] != mark) continue;
            if (Outside(U[i], column, column + 1) > hx || Outside(V[i], row, row + 1) > hy)
              continue;
            const double du = U[i] - (column + 0.5), dv = V[i] - (row + 0.5);
            near.emplace_back(du * du + dv * dv, uint32_t(i));
          }
        };
        // The pixel's own cell first, where the nearest nodes mostly are; the eight about it
        // where that has too few.
        look(cx, cy);
        if (near.size() < size_t(HoleTries))
          for (int gy = cy - 1; gy <= cy + 1; ++gy)
            for (int gx = cx - 1; gx <= cx + 1; ++gx)
              if (gx != cx || gy != cy) look(gx, gy);
        const size_t tries = std::min(near.size(), size_t(HoleTries));
        std::partial_sort(near.begin(), near.begin() + ptrdiff_t(tries), near.end());
        for (size_t t = 0; t < tries; ++t)
          if (meets(near[t].second, column, row)) {
            marks[size_t(row) * stride + size_t(column)] |= plain ? BothHalvesMarks : mark;
            found.emplace_back(column, row);
            budget += HoleCredit;
            break;
          }
      }
      // Where most searches fail, the pixels left lie off A (a set's own holes and bays).
      if (found.size() * 8 < holes.size()) break;
      // The next round's pixels: about those found, or all again where this round's were too
      // many to take at once.
      const bool capped = holes.size() >= MostHoles;
      holes.clear();
      if (capped) {
        for (int row = r0; row < r1; ++row)
          for (int column = c0; column < c1; ++column) candidate(column, row);
      } else {
        for (const auto& [column, row] : found)
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) candidate(column + dx, row + dy);
      }
    }
  }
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
  // Which pieces each node's widened box reaches, as each piece's list of nodes, so that a
  // piece looks only at the nodes that may reach it.
  double hx, hy;
  BoxAt(depth.Depth, depth.Radius, hx, hy);
  const double rx = std::min((depth.Radius + Slack) * AbsX, hx);
  const double ry = std::min((depth.Radius + Slack) * AbsY, hy);
  const double side = std::max(1, Options.PieceSize);
  const size_t n = Shallow.Size();
  std::vector<int> first(4 * n);
  const auto range = [&](size_t i, int* at) {
    const double u = Shallow.Us()[i], v = Shallow.Vs()[i];
    // (A pixel wider, for the edges' rounding.)
    const double ex = Shallow.EXs()[i] + rx + 1, ey = Shallow.EYs()[i] + ry + 1;
    at[0] = int(std::clamp(std::floor((u - ex) / side), 0.0, double(PiecesX)));
    at[1] = int(std::clamp(std::floor((u + ex) / side), -1.0, double(PiecesX - 1)));
    at[2] = int(std::clamp(std::floor((v - ey) / side), 0.0, double(PiecesY)));
    at[3] = int(std::clamp(std::floor((v + ey) / side), -1.0, double(PiecesY - 1)));
  };
  ShallowStarts.assign(size_t(Pieces()) + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    int* const at = first.data() + 4 * i;
    range(i, at);
    for (int py = at[2]; py <= at[3]; ++py)
      for (int px = at[0]; px <= at[1]; ++px) ++ShallowStarts[size_t(py * PiecesX + px) + 1];
  }
  for (size_t p = 1; p < ShallowStarts.size(); ++p) ShallowStarts[p] += ShallowStarts[p - 1];
  ShallowNodes.resize(ShallowStarts.back());
  std::vector<size_t> fill(ShallowStarts.begin(), ShallowStarts.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    const int* const at = first.data() + 4 * i;
    for (int py = at[2]; py <= at[3]; ++py)
      for (int px = at[0]; px <= at[1]; ++px)
        ShallowNodes[fill[size_t(py * PiecesX + px)]++] = uint32_t(i);
  }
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
    // The shallow nodes whose widened discs reach this piece, among those whose boxes do.
    const uint32_t* const near = ShallowNodes.data() + ShallowStarts[size_t(piece)];
    const size_t n = ShallowStarts[size_t(piece) + 1] - ShallowStarts[size_t(piece)];
    const double base = depth.Radius + Slack;
    const double* const U = Shallow.Us();
    const double* const V = Shallow.Vs();
    const double* const EX = Shallow.EXs();
    const double* const EY = Shallow.EYs();
    double hx, hy;
    BoxAt(depth.Depth, depth.Radius, hx, hy);
    size_t reaching = 0;
    const auto reaches = [&](size_t k) {
      const size_t i = near[k];
      const double outX = Outside(U[i], rect.Column0, rect.Column1) - EX[i];
      const double outY = Outside(V[i], rect.Row0, rect.Row1) - EY[i];
      if (outX > hx || outY > hy) return false;
      const double ox = std::max(0.0, outX) * UnitsX, oy = std::max(0.0, outY) * UnitsY;
      return ox * ox + oy * oy <= base * base;
    };
    for (size_t k = 0; k < n; ++k) reaching += reaches(k);
    frontiers.Now.Reserve(reaching);
    for (size_t k = 0; k < n; ++k)
      if (reaches(k)) {
        const size_t i = near[k];
        frontiers.Now.Push(U[i], V[i], EX[i], EY[i], Shallow.Ws()[i], Shallow.MarksOf()[i]);
      }
  } else {
    frontiers.Now.Reserve(1);
    frontiers.Now.Push(RootU, RootV, 0.0, 0.0, 1.0, BothHalvesMarks);
  }
  const double spread = Walk(rect, depth, 0, picture, frontiers, stop, result);
  // The shallow nodes are held, once for all pieces, while the pieces run.
  result.SharedFrontierBytes = Shallow.Bytes() + ShallowStarts.size() * sizeof(size_t) +
                               ShallowNodes.size() * sizeof(uint32_t);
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
  const bool dropCovered = lights && Options.DropCoveredNodes;
  const size_t words = (size_t(c1 - c0) + 63) / 64;
  // And, in halves, which have the first half's mark and which the second's.
  const size_t bitWords = lights ? words * size_t(r1 - r0) : 0;
  const size_t halfWords = dropCovered && !plain ? bitWords : 0;
  std::vector<uint64_t> fullBits(bitWords, 0), firstBits(halfWords, 0), secondBits(halfWords, 0);
  // Counts them from the picture (which may have seeds, or marks of an earlier walk).
  const auto CountFull = [&] {
    if (!lights) return;
    full = 0;
    for (int row = r0; row < r1; ++row)
      for (int column = c0; column < c1; ++column) {
        const uint8_t m = marks[size_t(row) * stride + size_t(column)];
        const size_t word = size_t(row - r0) * words + size_t(column - c0) / 64;
        const uint64_t bit = uint64_t(1) << ((column - c0) % 64);
        if (halfWords > 0 && (m & FirstHalfMark)) firstBits[word] |= bit;
        if (halfWords > 0 && (m & SecondHalfMark)) secondBits[word] |= bit;
        if (m == BothHalvesMarks) {
          fullBits[word] |= bit;
          ++full;
        }
      }
  };
  CountFull();
  bool seeds = lights && splitPixels == 0;
  // Whether every pixel of the piece in the box of half sides (rx, ry) about (u, v), in pixels,
  // has all of the marks m: then a descendant of the node could add no mark to any pixel that
  // its part of A meets, and the node is dropped.
  const auto covered = [&](double u, double v, double rx, double ry, uint8_t m) {
    const int cA = int(std::floor(std::max(u - rx, lo0)));
    const int cB = int(std::floor(std::min(u + rx, hi0 - 1)));
    const int rA = int(std::floor(std::max(v - ry, lo1)));
    const int rB = int(std::floor(std::min(v + ry, hi1 - 1)));
    const uint64_t* const have = plain || m == BothHalvesMarks ? fullBits.data()
                                 : m == FirstHalfMark          ? firstBits.data()
                                                               : secondBits.data();
    const uint8_t spans = plain ? BothHalvesMarks : m;
    for (int row = rA; row <= rB; ++row) {
      // Only the pixels that the hull of the node's part of A (A's, or its half's) meets can be
      // lit.
      int from = cA, to = cB;
      if (!ClipToHull(spans, row, from, to)) continue;
      const int wA = (from - c0) / 64, wB = (to - c0) / 64;
      const uint64_t* const rowBits = have + size_t(row - r0) * words;
      for (int word = wA; word <= wB; ++word) {
        const int first = word == wA ? (from - c0) % 64 : 0;
        const int last = word == wB ? (to - c0) % 64 : 63;
        const uint64_t span = (~uint64_t(0) >> (63 - last)) & (~uint64_t(0) << first);
        if ((span & ~rowBits[word]) != 0) return false;
      }
    }
    return true;
  };
  // Lights the pixels of the piece that the disc of radius `reach` (plane units) about (u, v)
  // and the box of half sides (hx, hy) (pixels) about it, each widened by the box (ex, ey)
  // (pixels), both meet; in the density style adds the weight to the pixel of the centre.
  const auto light = [&](double u, double v, double radius, double reach, double hx, double hy,
                         double ex, double ey, bool inOnePixel, double w, uint8_t m) {
    const double box = std::sqrt(ex * UnitsX * (ex * UnitsX) + ey * UnitsY * (ey * UnitsY));
    const auto count = [&] {
      displacement = std::max(displacement, box);
      if (!inOnePixel)
        spread = std::max(spread,
                          std::min(radius + reach, 2 * std::hypot(hx * UnitsX, hy * UnitsY)) + box);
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
    const double ry = std::min(reach * AbsY, hy) + ey;
    unsigned changed = 0;
    const uint8_t spans = plain ? BothHalvesMarks : m;
    const int rA = std::max(r0, int(std::floor(std::max(v - ry, lo1))));
    const int rB = std::min(r1 - 1, int(std::floor(std::min(v + ry, hi1))));
    for (int row = rA; row <= rB; ++row) {
      const double dy = std::max(0.0, Outside(v, row, row + 1) - ey) * UnitsY;
      const double across = reach * reach - dy * dy;
      if (across < 0) continue;
      const double half = std::min(std::sqrt(across) * AbsX, hx) + ex;
      int cA = std::max(c0, int(std::ceil(std::max(u - half - 1, lo0 - 1))));
      int cB = std::min(c1 - 1, int(std::floor(std::min(u + half, hi0))));
      if (!ClipToHull(spans, row, cA, cB)) continue;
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
          if (halfWords > 0 && before != after) {
            const size_t at = size_t(row - r0) * words + size_t(word);
            if (after & FirstHalfMark) firstBits[at] |= uint64_t(1) << bit;
            if (after & SecondHalfMark) secondBits[at] |= uint64_t(1) << bit;
          }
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
    double hx, hy;
    BoxAt(depth, radius, hx, hy);
    // The box about a node that holds its part of A, in pixels, before the node's own box.
    const double bx = std::min(base * AbsX, hx), by = std::min(base * AbsY, hy);
    // The piece is seeded once its nodes' boxes are small enough that most seeds land in it.
    if (seeds && std::max(bx, by) <= SeedBoxPixels) {
      seeds = false;
      const TWalkDepth at{depth, pRe, pIm, radius};
      if (Seed(rect, at, *now, picture)) FillHoles(rect, at, *now, picture);
      CountFull();
    }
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
      const double outX = Outside(u, lo0, hi0) - ex, outY = Outside(v, lo1, hi1) - ey;
      if (outX > bx || outY > by) continue;
      const double ox = std::max(0.0, outX) * UnitsX, oy = std::max(0.0, outY) * UnitsY;
      if (ox * ox + oy * oy > base * base) continue;
      if (dropCovered && covered(u, v, bx + ex, by + ey, M[i])) continue;
      // A node whose box has outgrown its disc on both axes is lit at once: its descendants' discs,
      // widened by the same box, would light nearly the same pixels, one leaf at a time. (The
      // shallow depths, walked for every piece, light nothing.)
      const double box = std::sqrt(ex * UnitsX * (ex * UnitsX) + ey * UnitsY * (ey * UnitsY));
      if (!density && splitPixels == 0 && std::min(ex * UnitsX, ey * UnitsY) >= radius) {
        light(u, v, radius, base, hx, hy, ex, ey, false, W[i], M[i]);
        continue;
      }
      if (leaves) {
        const double rx = bx + ex, ry = by + ey;
        const bool inOnePixel =
            std::floor(u - rx) == std::floor(u + rx) && std::floor(v - ry) == std::floor(v + ry);
        if (final || inOnePixel || box >= radius) {
          light(u, v, radius, base, hx, hy, ex, ey, inOnePixel, W[i], M[i]);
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
