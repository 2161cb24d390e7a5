#pragma once

// A view of the plane: the rectangle of the complex plane that a pane of Width x Height
// pixels shows. The real part grows to the right from XMin at the left edge to XMax at the
// right edge; the imaginary part falls from YMax at the top row to YMin at the bottom row.
// A view made by a zoom may be reversed (XMin > XMax and YMin > YMax): the pane then shows
// its region turned by a half turn.

struct TPlaneView {
  double XMin = 0;
  double XMax = 0;
  double YMax = 0;
  double YMin = 0;
  friend bool operator==(const TPlaneView&, const TPlaneView&) = default;
};

// A pane's size in pixels, as doubles for the view arithmetic.
struct TPaneSize {
  double Width = 0;
  double Height = 0;
};

// A selection in a pane, as pane offsets (the pane's first column and row are 0): the
// columns of its two x corners and the row of its first corner. Its height follows from
// its width at the pane's aspect ratio.
struct TPaneSelection {
  double c0 = 0;
  double c1 = 0;
  double r0 = 0;
};

// Fits the plane rectangle with corners (x1, y1) and (x2, y2), in either order, into a pane
// with square pixels, centred, all of it visible. The axis that needs more units per pixel
// keeps its range exactly; the other is widened about its centre. No step overflows where the
// fitted view is finite: a product that would pass the largest double is made as a quotient
// first. A fitted view beyond the doubles has an infinite bound or distance (IsUsableView
// refuses it).
TPlaneView FitView(TPaneSize pane, double x1, double y1, double x2, double y2);
// FitView for a view as a pane shows it: widened the same way to the pane's aspect, each axis
// keeping its direction (a reversed axis stays reversed).
TPlaneView SquareView(const TPlaneView& view, TPaneSize pane);

// The selection becomes the view.
TPlaneView ZoomView(const TPlaneView& view, TPaneSize pane, const TPaneSelection& s);
// The view shrinks into the selection: the new view in which the current one occupies
// exactly the selected rectangle.
TPlaneView UnZoomView(const TPlaneView& view, TPaneSize pane, const TPaneSelection& s);
// The wheel's zoom about pane point (x, y): the point of the plane under it stays under it,
// and the view's width and height are divided by `factor` (2 zooms in, 0.5 out). A reversed
// view stays reversed. The caller refuses a result that is not usable.
TPlaneView WheelZoomView(const TPlaneView& view, TPaneSize pane, double x, double y, double factor);

// Whether a pane can draw the range from `from` to `to` across `pixels` pixels, in either
// direction, and why not.
enum class TRangeFault {
  None,
  // A bound, or the distance between them, is beyond the doubles.
  TooLarge,
  // Fewer doubles lie between the bounds than there are pixels, so that some pixels would
  // pick no point of their own; or the pixels per unit are beyond the doubles, so that the
  // pane's map could place no point.
  TooSmall,
};
TRangeFault RangeFault(double from, double to, double pixels);

// The one rule for a view that a pane or a picture can draw, which every zoom, Go to and
// quindel-render apply: on each axis RangeFault finds nothing. A zoom or unzoom to a view
// that fails it is not carried out.
bool IsUsableView(const TPlaneView& view, TPaneSize pane);
// The same test for one axis: the range from `from` to `to` across `pixels` pixels.
bool IsUsableRange(double from, double to, double pixels);

// The pane's pixels per unit of the plane on each axis; negative on a reversed axis.
double ScaleX(const TPlaneView& view, TPaneSize pane);
double ScaleY(const TPlaneView& view, TPaneSize pane);

// A point of the plane, real part first.
struct TPlanePoint {
  double Re = 0;
  double Im = 0;
};

// The point that pane column x and row y pick: XMin + (x / Width) (XMax - XMin), and likewise
// down from YMax. Column Width is the right edge.
TPlanePoint PickPoint(const TPlaneView& view, TPaneSize pane, double x, double y);

// Where the plane point (u, v) falls in the pane, as a fractional column and row, column 0
// standing for XMin and column Width for XMax: (u - XMin) / (XMax - XMin) * Width, and
// likewise down from YMax.
TPlanePoint PanePosition(const TPlaneView& view, TPaneSize pane, double u, double v);
