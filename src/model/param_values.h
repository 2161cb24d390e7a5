#pragma once

// The values the parameter dialog edits: the four pane sizes, the colour mode and the orbit
// steps per batch; and the dialog's five fields read into them.

#include <array>
#include <optional>
#include <string>

struct TParamValues {
  int ParamWidth = 0;
  int ParamHeight = 0;
  int JuliaWidth = 0;
  int JuliaHeight = 0;
  bool ColorMode = false;
  int Iterations = 0;
  friend bool operator==(const TParamValues&, const TParamValues&) = default;
};

// The dialog's five fields.
enum class TParamField { ParamWidth, ParamHeight, JuliaWidth, JuliaHeight, Iterations };
constexpr size_t ParamFieldCount = 5;

// The fields' texts, indexed by TParamField.
using TParamTexts = std::array<std::string, ParamFieldCount>;

// The texts the dialog opens with: each value in decimal.
TParamTexts ParamTexts(const TParamValues& values);

// The fields read, each as ParseInt reads it, with the colour mode: the values, or none when
// a field is empty or a value out of range (every size 1 to 9999, Iterations 1 to 999999). The
// dialog then refuses silently, as the Parts' dialog does.
std::optional<TParamValues> ReadParamValues(const TParamTexts& texts, bool colorMode);
