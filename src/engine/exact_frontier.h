#pragma once

// The nodes of the exact renderer's walk at one depth of the digit tree, as arrays of their
// parts: for each node the centre of its disc in pane pixels (column U, row V), the largest
// displacement E of the nodes merged into it (in plane units), its weight W (2^-depth, summed
// over merged nodes) and its marks (which halves it stands for).
//
// Two nodes at the same depth whose centres are close stand for the same piece of the
// attractor up to the distance between them (their subtrees are translates of each other),
// so they can be merged: one of them is kept, and the other's rest is then at most
// |P_kept - P_other| + E_other from the kept one's. The displacements add up over the depths
// where merges happen; the renderer widens each leaf by its node's E, so that nothing is lost.

#include <cstddef>
#include <cstdint>
#include <vector>

class TExactFrontier {
 public:
  size_t Size() const { return Count; }
  void Clear() { Count = 0; }
  // Makes room for `nodes` more nodes: Push may then be called that many times.
  void Reserve(size_t nodes);
  void Push(double u, double v, double e, double w, uint8_t marks) {
    const size_t i = Count++;
    U[i] = u;
    V[i] = v;
    E[i] = e;
    W[i] = w;
    Marks[i] = marks;
  }

  // Merges the nodes whose centres fall in the same cell of `cell` x `cell` pixels, the cells
  // on a grid from pixel (0, 0), into one with the sum of the weights and the union of the
  // marks. Nodes too far from the pane to have a cell stay as they are. Distances are measured
  // in the plane, `unitsX` and `unitsY` plane units a pixel.
  //
  // By default one of a cell's nodes is kept, the one with the largest displacement, and its
  // displacement becomes max(E_kept, |P_kept - P_other| + E_other) over the others: its centre
  // is still a centre of the tree. With `centroid` the merged node lies at the weighted mean
  // C of the centres, with the displacement max(E_i + |C - P_i|): where the measure is drawn,
  // its weight stays balanced, and a merge does not depend on the nodes' order.
  void Merge(double cell, double unitsX, double unitsY, bool centroid = false);

  // The bytes the frontier holds now, its table of cells included.
  size_t Bytes() const;

  const double* Us() const { return U.data(); }
  const double* Vs() const { return V.data(); }
  const double* Es() const { return E.data(); }
  const double* Ws() const { return W.data(); }
  const uint8_t* MarksOf() const { return Marks.data(); }

 private:
  size_t Count = 0;
  std::vector<double> U, V, E, W;
  std::vector<uint8_t> Marks;
  // The merge's open-addressing table (a kept node's index + 1, 0 for an empty slot) and the
  // cell of each kept node.
  std::vector<uint32_t> Slots;
  std::vector<int64_t> CellX, CellY;
};

// A piece's two frontiers: the depth being walked and the next.
struct TExactFrontiers {
  TExactFrontier Now;
  TExactFrontier Next;
  size_t Bytes() const { return Now.Bytes() + Next.Bytes(); }
};
