#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The power of ten of the first significant digit of a decimal text that std::from_chars has
// read whole and found out of range: negative for a number below 1 in size (an underflow),
// zero or more for one of 1 or more (an overflow). The text has a significant digit, as a
// zero is never out of range.
bool IsBelowOne(std::string_view text) {
  size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  // Digits before the first significant one, and the place of the point among the digits.
  int64_t leadingZeros = 0, integerDigits = 0;
  bool point = false, significant = false;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    if (!point) ++integerDigits;
    if (!significant && text[i] == '0') ++leadingZeros;
    if (text[i] != '0') significant = true;
  }
  // The exponent, held within a range far beyond any double's so that it never overflows.
  constexpr int64_t ExponentBound = 1'000'000'000;
  int64_t exponent = 0;
  if (i < text.size()) {
    ++i;  // 'e' or 'E'
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < text.size(); ++i)
      if (exponent < ExponentBound) exponent = exponent * 10 + (text[i] - '0');
    if (negative) exponent = -exponent;
  }
  // The first significant digit stands for 10^(integerDigits - leadingZeros - 1 + exponent).
  return integerDigits - leadingZeros - 1 + exponent < 0;
}

}  // namespace

std::string NumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string NumberText(double value, double tolerance) {
  if (!(tolerance > 0) || !std::isfinite(value)) return NumberText(value);
  if (std::fabs(value) <= tolerance) return "0";
  // The value rounded to 1, 2, ... significant digits: the first one close enough has the
  // fewest digits of any decimal that is, as no decimal of as few digits lies nearer.
  constexpr int MostDigits = 17;
  char buffer[32];
  for (int precision = 0; precision < MostDigits; ++precision) {
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, precision);
    double rounded = 0;
    std::from_chars(buffer, written.ptr, rounded);
    if (std::fabs(rounded - value) <= tolerance) return NumberText(rounded);
  }
  return NumberText(value);
}

std::string ViewText(const TPlaneView& view, double tolerance) {
  return NumberText(view.XMin, tolerance) + "," + NumberText(view.XMax, tolerance) + "," +
         NumberText(view.YMin, tolerance) + "," + NumberText(view.YMax, tolerance);
}

TNumberRead ReadNumber(std::string_view text) {
  if (text.empty()) return {0, "no number given"};
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ptr != end || ec == std::errc::invalid_argument) return {0, "not a number"};
  if (ec == std::errc::result_out_of_range) {
    if (!IsBelowOne(text)) return {0, "too large"};
    return {text[0] == '-' ? -0.0 : 0.0, {}};
  }
  if (!std::isfinite(value)) return {0, "not a finite number"};
  return {value, {}};
}
