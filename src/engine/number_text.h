#pragma once

// Numbers as text, for fields a user types and command lines a user pastes: the shortest
// decimal that reads back as exactly the same double, or, for a number that came from a
// pixel, the fewest digits that stay within a share of that pixel; and a strict reader of a
// whole field.

#include <string>
#include <string_view>

#include "engine/plane_view.h"

// The shortest decimal text that reads back as exactly `value` ("0.1", "-2.5", "1e-05",
// "1e+20", "-0"); a value that is not finite gives "inf", "-inf" or "nan".
std::string NumberText(double value);

// A number made from a pixel (a pick, a zoom's corner) is written to within this share of
// that pixel: no picture can tell the numbers apart, and the text carries no rounding noise
// ("0.5", not "0.5000000000000002").
constexpr double PixelShare = 0.001;

// The text with the fewest significant digits that reads back within `tolerance` of `value`
// ("0.361" for 0.3609999999999999 within 1e-5; "0" for a value within `tolerance` of 0), as
// NumberText writes the double it reads back as. A tolerance of 0 (or one that is not a
// positive number) gives NumberText(value), exactly.
std::string NumberText(double value, double tolerance);

// A view as command lines and messages write it, each bound as NumberText gives it within
// `tolerance`: "XMIN,XMAX,YMIN,YMAX".
std::string ViewText(const TPlaneView& view, double tolerance = 0);

// The outcome of reading a field: its value, or why it holds none.
struct TNumberRead {
  double Value = 0;
  // Empty when the text was read; otherwise the reason, to follow a field's label:
  // "no number given", "not a number", "not a finite number", "too large".
  std::string_view Error;
  bool Ok() const { return Error.empty(); }
};

// Reads the whole text as one finite decimal number, in the C locale's form: an optional
// minus, digits with an optional point, an optional exponent ("-0.5", ".5", "5.", "1E-3").
// Nothing else is taken: no blanks, no plus sign, no hexadecimal, nothing after the number.
// "inf" and "nan" are refused. A number too small for a double ("1e-400") reads as zero of
// its sign, as the nearest double; one too large ("1e400") is refused.
TNumberRead ReadNumber(std::string_view text);
