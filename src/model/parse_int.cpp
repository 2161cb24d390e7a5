/*
 * Reads an integer in one pass over the text, clamping in 64-bit arithmetic instead of reporting
 * an error.
 */
#include "model/parse_int.h"

#include <cstdint>
#include <limits>

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int ParseInt(std::string_view text) {
  constexpr int64_t Max = std::numeric_limits<int>::max();
  constexpr int64_t Min = std::numeric_limits<int>::min();
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The magnitude stops growing past the range, so it never overflows.
  int64_t magnitude = 0;
  // Digits past the limit are still consumed but no longer added, so the magnitude stays at or
  // below 10 * 2147483648 + 9.
  for (; i < text.size() && IsDigit(text[i]); ++i)
    if (magnitude <= -Min) magnitude = magnitude * 10 + (text[i] - '0');
  // Min is negated as int64_t, since its negative does not fit an int.
  if (negative) return int(magnitude > -Min ? Min : -magnitude);
  return int(magnitude > Max ? Max : magnitude);
}
