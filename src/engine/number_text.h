#pragma once

// Numbers as text, for fields a user types and command lines a user pastes: the shortest
// decimal that reads back as exactly the same double, and a strict reader of a whole field.

#include <string>
#include <string_view>

#include "engine/plane_view.h"

// The shortest decimal text that reads back as exactly `value` ("0.1", "-2.5", "1e-05",
// "1e+20", "-0"); a value that is not finite gives "inf", "-inf" or "nan".
std::string NumberText(double value);

// A view as command lines and messages write it, each bound as NumberText gives it:
// "XMIN,XMAX,YMIN,YMAX".
std::string ViewText(const TPlaneView& view);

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
