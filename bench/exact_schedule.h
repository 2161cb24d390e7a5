#pragma once

// The exact picture's job as the window runs it (its coarse pieces taken from the first on by the
// window's thread and from the last on by the workers, then its pieces, in their order, each
// handed to the first free worker), with each piece's time taken on one thread: how long the job
// would take on idle workers, which a machine shared with other users cannot show. In
// plain numbers, for the screen benchmark, which includes Xlib (whose None the engine's headers
// cannot live with).

#include <vector>

struct ExactScheduleTimes {
  double Coarse = 0;    // ms until every coarse piece has been drawn
  double Complete = 0;  // ms until every piece, coarse or not, has been drawn
};

// For b = bRe + bIm i in the view (XMin, XMax, YMax, YMin) on a pane of width x height pixels,
// the job's times on each of the numbers of workers given.
std::vector<ExactScheduleTimes> ScheduleExactJob(double bRe, double bIm, const double (&view)[4],
                                                 int width, int height,
                                                 const std::vector<int>& workers);
