#pragma once

// What the parameter dialog edits, and the window it stores the values in.

// The dialog's values: the four pane sizes, the colour mode and the orbit steps per batch.
struct TParamValues {
  int ParamWidth = 0;
  int ParamHeight = 0;
  int JuliaWidth = 0;
  int JuliaHeight = 0;
  bool ColorMode = false;
  int Iterations = 0;
};

// The window whose values the dialog shows and stores.
class TParamTarget {
 public:
  virtual TParamValues GetParameters() const = 0;
  // Stores accepted values: all at once, never in part.
  virtual void SetParameters(const TParamValues& values) = 0;

 protected:
  ~TParamTarget() = default;
};
