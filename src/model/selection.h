#pragma once

// A selection dragged with the left button: the pane it lies in, the press point and the
// opposite corner, in client pixels. The opposite corner is clamped to the pane and locked to
// its aspect ratio while the drag goes on (TExplorer::MoveSelection).

#include "model/pane_layout.h"

struct TSelection {
  TPane DragPane = TPane::Param;
  int DragX0 = 0;
  int DragY0 = 0;
  int DragX1 = 0;
  int DragY1 = 0;
  friend bool operator==(const TSelection&, const TSelection&) = default;
};
