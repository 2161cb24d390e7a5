#pragma once

// One step of the random iteration z <- b*z + d, d = 0 or 1 drawn at every step.

#include <cmath>

#include "engine/digit_generator.h"

// The orbit's state across batches.
struct TOrbit {
  double ZRe = 0;
  double ZIm = 0;
};

// Parts of z beyond this (after truncation toward zero) send the orbit back to 0.
constexpr double EscapeBound = 10000.0;

// The value each digit adds to the real part. It is looked up, which costs one load where a
// conversion from an integer costs more.
constexpr double DigitValue[2] = {0.0, 1.0};

// Whether z has escaped: |trunc(v)| > 10000 holds exactly when |v| >= 10001; written on the
// double, the test has no integer conversion to overflow, and a part that is not a number
// counts as escaped.
inline bool Escaped(double re, double im) {
  return !(std::fabs(re) < EscapeBound + 1.0) | !(std::fabs(im) < EscapeBound + 1.0);
}

inline void ResetOrbit(double& re, double& im) {
  re = 0.0;
  im = 0.0;
}

// The step with the digits drawn from a given generator.
inline void OrbitStep(double& re, double& im, double bRe, double bIm, TDigitGenerator& digits) {
  const double x = re;
  const double y = im;
  re = x * bRe - y * bIm;
  im = x * bIm + y * bRe;
  // The digit is added without a branch: it is random, and a branch on it would be
  // mispredicted every other step. Adding 0.0 leaves the value as it is.
  re += DigitValue[digits.Next() & 1];
  if (Escaped(re, im)) [[unlikely]]
    ResetOrbit(re, im);
}

// The step with the digits drawn from the process's generator.
inline void OrbitStep(double& re, double& im, double bRe, double bIm) {
  OrbitStep(re, im, bRe, bIm, DigitGenerator());
}
