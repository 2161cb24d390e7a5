#pragma once

// The texts of a dialog's edit fields, as the model reads them and the dialog opens with them:
// one text for each id, in the ids' order.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/dialog.h"

// Each field's text, as much of it as `limit` bytes hold with the terminating zero.
template <size_t N>
std::array<std::string, N> GetFieldTexts(const TDialog& dialog, const int (&ids)[N],
                                         unsigned limit) {
  std::array<std::string, N> texts;
  std::vector<char> text(limit);
  for (size_t i = 0; i < N; ++i) {
    text.assign(limit, '\0');
    dialog.GetDlgItemText(ids[i], text.data(), int(text.size()));
    texts[i] = text.data();
  }
  return texts;
}

template <size_t N>
void SetFieldTexts(TDialog& dialog, const int (&ids)[N], const std::array<std::string, N>& texts) {
  for (size_t i = 0; i < N; ++i) dialog.SetDlgItemText(ids[i], texts[i].c_str());
}
