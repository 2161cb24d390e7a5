#pragma once

// Fits the plane rectangle with corners (x1, y1) and (x2, y2) into a pane of width x height
// pixels with square pixels, centred, all of it visible. The axis that needs more units per
// pixel keeps its range exactly; the other is widened about its centre.
void FitView(double& xMin, double& yMax, double& xMax, double& yMin, double width, double height,
             double x1, double y1, double x2, double y2);
