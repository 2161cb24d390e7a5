#pragma once

// The values the parameter dialog edits: the four pane sizes, the colour mode and the orbit
// steps per batch.

struct TParamValues {
  int ParamWidth = 0;
  int ParamHeight = 0;
  int JuliaWidth = 0;
  int JuliaHeight = 0;
  bool ColorMode = false;
  int Iterations = 0;
  friend bool operator==(const TParamValues&, const TParamValues&) = default;
};
