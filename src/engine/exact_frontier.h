#pragma once

// The nodes of the exact renderer's walk at one depth of the digit tree, as arrays of their
// parts: for each node the centre of its disc in pane pixels (column U, row V), how far the
// nodes merged into it lie from it at most across and down (EX, EY, in pixels: their centres
// lie in that box about the node's), its weight W (2^-depth, summed over merged nodes) and
// its marks (which halves it stands for).
//
// Two nodes at the same depth whose centres are close stand for the same piece of the
// attractor up to the distance between them (their subtrees are translates of each other),
// so they can be merged: one of them is kept, and the other's rest is then at most
// |P_kept - P_other| + E_other from the kept one's, on each axis. The displacements add up over
// the depths where merges happen; the renderer widens each leaf by its node's box, so that
// nothing is lost. (A box, not a radius: where the centres lie on a line, as for a real b, the
// box stays flat.)

#include <cstddef>
#include <cstdint>
#include <vector>

class TExactFrontier {
 public:
  size_t Size() const { return Count; }
  void Clear() { Count = 0; }
  // Makes room for `nodes` more nodes: Push may then be called that many times.
  void Reserve(size_t nodes);
  void Push(double u, double v, double ex, double ey, double w, uint8_t marks) {
    const size_t i = Count++;
    U[i] = u;
    V[i] = v;
    EX[i] = ex;
    EY[i] = ey;
    W[i] = w;
    Marks[i] = marks;
  }

  // Merges the nodes whose centres fall in the same cell of `cell` x `cell` pixels, the cells
  // on a grid from pixel (0, 0), into one with the sum of the weights and the union of the
  // marks. Nodes too far from the pane to have a cell stay as they are.
  //
  // By default one of a cell's nodes is kept, the one with the larger box, and its box becomes
  // max(EX_kept, |U_kept - U_other| + EX_other) across, and likewise down: its centre is still
  // a centre of the tree. With `centroid` the merged node lies at the weighted mean C of the
  // centres, with the box max(EX_i + |C - U_i|) across: where the measure is drawn, its weight
  // stays balanced, and a merge does not depend on the nodes' order.
  void Merge(double cell, bool centroid = false);

  // The bytes the frontier holds now, its table of cells included.
  size_t Bytes() const;

  const double* Us() const { return U.data(); }
  const double* Vs() const { return V.data(); }
  const double* EXs() const { return EX.data(); }
  const double* EYs() const { return EY.data(); }
  const double* Ws() const { return W.data(); }
  const uint8_t* MarksOf() const { return Marks.data(); }

 private:
  size_t Count = 0;
  std::vector<double> U, V, EX, EY, W;
  std::vector<uint8_t> Marks;
  // The merge's open-addressing table (a kept node's index + 1, 0 for an empty slot) and the
  // cell of each node, which becomes that of each kept node as the merge goes.
  std::vector<uint32_t> Slots;
  std::vector<int64_t> CellX, CellY;
};

// A piece's two frontiers: the depth being walked and the next.
struct TExactFrontiers {
  TExactFrontier Now;
  TExactFrontier Next;
  size_t Bytes() const { return Now.Bytes() + Next.Bytes(); }
};
