/*
 * Converts the parameter dialog's values to texts and back. Both directions rely on the order of
 * TParamField, which indexes the array of texts; the colour mode has no text and is passed
 * separately.
 */
#include "model/param_values.h"

#include <algorithm>

#include "model/parse_int.h"

TParamTexts ParamTexts(const TParamValues& v) {
  return {std::to_string(v.ParamWidth), std::to_string(v.ParamHeight), std::to_string(v.JuliaWidth),
          std::to_string(v.JuliaHeight), std::to_string(v.Iterations)};
}

std::optional<TParamValues> ReadParamValues(const TParamTexts& texts, bool colorMode) {
  // All five texts first; an empty one refuses the lot.
  if (std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); }))
    return std::nullopt;
  const auto value = [&](TParamField field) { return ParseInt(texts[size_t(field)]); };
  const TParamValues v{value(TParamField::ParamWidth),
                       value(TParamField::ParamHeight),
                       value(TParamField::JuliaWidth),
                       value(TParamField::JuliaHeight),
                       colorMode,
                       value(TParamField::Iterations)};
  // Every range is checked before anything is stored.
  const auto isSize = [](int size) { return 0 < size && size < 10000; };
  // ParseInt reports no failure, so bad input is caught by range: "abc" reads as 0 and a huge
  // number as the largest int, and both are refused. "12abc" reads as 12 and passes.
  if (!isSize(v.ParamWidth) || !isSize(v.ParamHeight) || !isSize(v.JuliaWidth) ||
      !isSize(v.JuliaHeight) || !(0 < v.Iterations && v.Iterations < 1000000))
    return std::nullopt;
  return v;
}
