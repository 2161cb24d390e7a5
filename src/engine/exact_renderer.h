#pragma once

// The exact picture of the attractor A(b), |b| < 1, for a view of the plane and a pane of
// pixels: every pixel that A meets, not only those its random points happened to reach.
//
// A = b A U (b A + 1), so every point of A is S_k + b^k a with S_k = sum_{j<k} d_j b^j and a
// in A. A node of the digit tree at depth k stands for S_k + b^k A, which lies in the disc of
// radius r_k = |b|^k R about P_k = S_k + b^k c (exact_disc.h: c the centre, R the radius), and
// in the box about P_k of half sides sum_{j>=k} |Re b^j| / 2 across and sum_{j>=k} |Im b^j| / 2
// down, which its part of A touches on all four sides (for a real b, on the real axis, no box
// at all down: every centre and point has the axis's row, by the pane map's own rounding).
// Its children are P_k -+ b^k / 2 (digit d_k = 0, 1). The walk goes depth by depth: a node
// whose disc or box misses the piece being drawn is dropped; one whose radius is at most half a
// pixel is a leaf. A leaf whose box lies in one pixel lights that pixel, which A meets; one
// that straddles pixel edges is split a couple of depths further, then lights every pixel that
// its disc and its box both meet. A node is also dropped once every pixel of the piece that its
// box meets has the node's marks: its part of A can add none. So that this happens high in the
// tree where a set has area, a piece first marks the pixels that points of A land in, points
// of its nodes' parts of A (P_k + b^k (z - c), z on the orbit of 0 under z -> b z + d), once its
// nodes' boxes are a few pixels across: a fat set's pieces then walk little more than its edges,
// and a piece inside the set ends at once. The pixels a seeded piece's seeds missed about the
// seeded ones (lacking a mark that most of their neighbours have) are searched for, round by
// round outwards, depth first and briefly, in its nodes' parts of A: a node whose box lies in the
// pixel shows that A meets it. No pixel is lit that A's hull does not meet (a polygon about the
// hull, from its support function: exact_disc.h), and none waits to be. When a depth
// holds more nodes than the frontier's budget and they crowd (a fat set's overlaps), nodes in the
// same small cell are merged (exact_frontier.h), with cells as fine as the budget allows, and each
// leaf is widened by the box of displacements its node has gathered. Where merges find little to
// merge (a thin set), the frontier grows unmerged up to a hard budget instead. A piece whose pixels
// all have every mark ends at once.
//
// So every pixel A meets is lit, always; and a lit pixel lies within ErrorBound pixels of A:
// the width of the widest leaf that lit a pixel first, plus its displacement (a seed lies on A).
// Without merges (thin sets, small panes) that is below half a pixel, and so it stays where the
// seeds and the holes' search leave the walk only a set's edges (most sets with |b| up to 0.8 at
// the window's size, and at 1024 x 1024). The fattest overlapping sets need merges, whose
// displacements add up over the depths; the cells grow with the frontier, so that a piece's
// memory stays within its budget, and the bound grows instead (tens of pixels for |b| near 0.9,
// far more in deep views of fat sets, whose shallow depths merge in cells far larger than a
// pixel). Beyond a bound of one pixel the picture is still complete, and what it lights is still
// within ErrorBound pixels of A and within its hull: the edges of the set may be widened by up to
// that much (in practice far less: in our measurements the lit pixels differ from those of a
// walk with eight times the budget by under one percent). A larger FrontierNodes buys a smaller
// bound for a proportionately longer walk.
//
// The pane's pixels are the engine's (plane_to_pixel.h): the point (x, y) is in column
// floor((x - XMin) ScaleX) and row floor((YMax - y) ScaleY), so a reversed view is a picture
// turned by a half turn, on the same pixels as the chaos game's.
//
// The picture is drawn in pieces, squares of the pane. The shallow depths, whose discs are
// larger than a piece, are walked once for the whole pane (by the first piece that runs, the
// others waiting for it); each piece then goes on from the nodes that reach it, with the nodes
// outside it dropped. Pieces may run at once on different threads, each with its own
// frontiers, since each writes only its own pixels.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/exact_disc.h"
#include "engine/exact_frontier.h"
#include "engine/exact_picture.h"
#include "engine/plane_view.h"
#include "engine/stop_token.h"

class TWorkerPool;

struct TExactOptions {
  // A node whose disc's radius is at most this many pixels is a leaf: a leaf whose disc lies
  // in one pixel lights that pixel, which A meets...
  double LeafRadius = 0.5;
  // ... and one whose disc straddles a pixel edge is split further while its radius is above
  // this and it is at most ExtraDepths deeper than the first leaves, then lights every pixel
  // its disc meets.
  double FinalRadius = 0.25;
  int ExtraDepths = 2;
  // A piece merges a depth's nodes when they are more than half this many: the larger, the
  // finer the merges and the smaller the bound, and the longer the walk (about in proportion).
  // The density, drawn as one piece, takes at least 64 a pixel, up to DensityFrontierNodes.
  size_t FrontierNodes = size_t(1) << 15;
  // Where merges find little to merge, a piece's frontier may grow up to this many nodes before
  // its cells are made coarser regardless.
  size_t MostFrontierNodes = size_t(1) << 17;
  // The side of a piece, in pixels: small enough that a piece's frontier stays in the cache.
  int PieceSize = 64;
  // A node none of whose pixels can gain a mark is dropped: every pixel of the piece that its
  // box meets has its marks already.
  bool DropCoveredNodes = true;
  // Once its nodes' boxes are 16 pixels across, a piece of a set that may have area (|b| above
  // 1 / sqrt 2, or 1 / 2 for a real b) marks the pixels that this many points a pixel of its
  // nodes' parts of A land in, so that the walk drops the nodes inside the set early (0: none).
  double SeedPoints = 12;
};

// Five million nodes keep quindel-render's density under 0.9 GB at any size.
constexpr size_t DensityFrontierNodes = size_t(5) << 20;

// A cheap first picture for a screen that must show something at once: leaves of two pixels'
// radius, none split further, and a frontier of a thousand nodes a piece, so that even a fat
// set is drawn in a few milliseconds (the default pane, 500 x 400, |b| <= 0.9: 0.1 ms at the
// median, 7 ms at the 90th percentile, on one core); complete, but widened by a few pixels
// (its ErrorBound says how many).
TExactOptions CoarseExactOptions();

// What a piece (or a whole picture) came to.
struct TExactResult {
  // Every piece asked for ran to its end (none was stopped).
  bool Complete = true;
  // The largest displacement of a leaf's node by merges, in pixels.
  double Displacement = 0;
  // No lit pixel lies farther than this many pixels from A: of the leaves that set a mark
  // and lit more than the one pixel holding their disc, the largest radius plus reach plus
  // displacement, and a margin for rounding.
  double ErrorBound = 0;
  // The nodes walked, the most bytes a piece's frontiers held, and the bytes of the shallow
  // depths' nodes, which all pieces share: at most PeakFrontierBytes a running piece and
  // SharedFrontierBytes once are held at a time.
  uint64_t Nodes = 0;
  size_t PeakFrontierBytes = 0;
  size_t SharedFrontierBytes = 0;

  // Takes in another piece's result.
  void Add(const TExactResult& piece);
};

class TExactRenderer {
 public:
  // b inside the unit disc; a view the pane can show (IsUsableView); width, height >= 1.
  TExactRenderer(TPlanePoint b, const TPlaneView& view, int width, int height, TExactStyle style,
                 const TExactOptions& options = {});
  // The same with A's bounds given (AttractorBounds(b)), for renderers of one b that share them.
  TExactRenderer(TPlanePoint b, const TExactBounds& bounds, const TPlaneView& view, int width,
                 int height, TExactStyle style, const TExactOptions& options = {});

  // A picture of the right size and style with nothing in it.
  TExactPicture NewPicture() const;
  int Pieces() const { return PiecesX * PiecesY; }
  // The pixels piece `piece` draws: columns [Column0, Column1), rows [Row0, Row1).
  struct TPieceRect {
    int Column0, Row0, Column1, Row1;
  };
  TPieceRect PieceRect(int piece) const;

  // Draws piece `piece` (0 <= piece < Pieces()) into `picture` (made by NewPicture), with
  // `frontiers` as its working memory, looking at `stop` every few thousand nodes. Pieces
  // write disjoint pixels: different pieces may be drawn at once.
  TExactResult RenderPiece(int piece, TExactPicture& picture, TExactFrontiers& frontiers,
                           const TStopToken& stop = {}) const;

  // Every piece, one after another, on the calling thread.
  TExactResult Render(TExactPicture& picture, const TStopToken& stop = {}) const;
  // Every piece, on at most `threads` of the pool's threads at once; returns when all have
  // returned or been skipped (a stopped job skips the pieces it has not begun).
  TExactResult Render(TWorkerPool& pool, int threads, TExactPicture& picture,
                      const TStopToken& stop = {}) const;

 private:
  // A depth of the walk: b^Depth and the discs' radius there.
  struct TWalkDepth {
    int Depth = 0;
    double PowerRe = 1, PowerIm = 0;
    double Radius = 0;
  };

  // Walks the tree for the pixels of `rect` from the nodes in frontiers.Now at `depth`, until
  // no node is left or, when `splitPixels` > 0, the discs' radius is at most that many pixels:
  // then frontiers.Now holds that depth's nodes and `depth` says which. Returns the farthest a
  // lit pixel can lie from A, in pixels, not counting the rounding.
  double Walk(TPieceRect rect, TWalkDepth& depth, double splitPixels, TExactPicture& picture,
              TExactFrontiers& frontiers, const TStopToken& stop, TExactResult& result) const;
  // The shallow depths, walked once for the whole pane; false when stopped.
  bool WalkShallowDepths(const TStopToken& stop, TExactResult& result) const;
  // Marks the pixels of `rect` that points of the parts of A below `nodes` (at `depth`) land in;
  // false where it seeds none (a set without area).
  bool Seed(TPieceRect rect, const TWalkDepth& depth, const TExactFrontier& nodes,
            TExactPicture& picture) const;
  // Marks the pixels of `rect` that lack a mark most of their neighbours have (about a seeded
  // piece's seeds) where a short search of the parts of A below `nodes` finds that they meet it.
  void FillHoles(TPieceRect rect, const TWalkDepth& depth, const TExactFrontier& nodes,
                 TExactPicture& picture) const;
  // Narrows the columns [from, to] of `row` to those the hull of the part of A with `marks` meets
  // (all, where no hull is kept); false when none is left.
  bool ClipToHull(uint8_t marks, int row, int& from, int& to) const;
  // The half sides, across and down in pixels, of the box about a node's centre at `depth`
  // (whose disc has radius `radius`) that holds its part of A, the rounding's margin included.
  void BoxAt(int depth, double radius, double& across, double& down) const;

  TPlanePoint B;
  int Width, Height;
  TExactStyle Style;
  TExactOptions Options;
  TExactDisc Bounds;
  double Modulus;
  // The pane map's scales (signed, as plane_to_pixel.h), their sizes, the plane units a pixel.
  double ScaleX, ScaleY;
  double AbsX, AbsY, UnitsX, UnitsY, MaxScale;
  // The root's centre in pane pixels.
  double RootU, RootV;
  // A margin for rounding added to every disc, in plane units.
  double Slack;
  int PiecesX, PiecesY;
  // The discs' radius, in pixels, at which the pieces part.
  double SplitPixels;
  // The half sides of the box of b^k (A - c): sum_{j >= k} |Re b^j| / 2 across and
  // sum_{j >= k} |Im b^j| / 2 down, in plane units, for the depths the walk can reach (empty
  // where it would be too long: the discs alone bound the nodes).
  std::vector<double> BoxX, BoxY;
  // The columns the hull of A meets in each row, HullFrom[BothHalvesMarks][row] to
  // HullTo[BothHalvesMarks][row] (none when the first is the larger), and in halves those the
  // hulls of b A (index FirstHalfMark) and b A + 1 (SecondHalfMark) meet; empty for a real b,
  // the density and a b next to the unit circle.
  std::vector<int> HullFrom[4], HullTo[4];
  // b^k and |b^k| for the same depths.
  std::vector<TPlanePoint> Powers;
  std::vector<double> PowerModuli;

  // The shallow depths' nodes, at ShallowDepth, walked by the first piece that needs them.
  mutable std::mutex ShallowLock;
  mutable bool ShallowWalked = false;
  mutable TExactFrontier Shallow;
  mutable TWalkDepth ShallowDepth;
  // The shallow nodes whose boxes reach piece p: ShallowNodes[ShallowStarts[p]] up to
  // ShallowNodes[ShallowStarts[p + 1]].
  mutable std::vector<size_t> ShallowStarts;
  mutable std::vector<uint32_t> ShallowNodes;
};
