#pragma once

// The window the parameter dialog shows its values from and stores them in.

#include "model/param_values.h"

class TParamTarget {
 public:
  virtual TParamValues GetParameters() const = 0;
  // Stores accepted values: all at once, never in part.
  virtual void SetParameters(const TParamValues& values) = 0;

 protected:
  ~TParamTarget() = default;
};
