/*
 * Finds named resources through one linear search shared by the four lists, and accelerator
 * commands by key. The first match in table order wins, and the pointers returned lead into the
 * set's own vectors, so they last only while that list is unchanged.
 */
#include "resources.h"

#include <algorithm>
#include <cctype>

bool SameResourceName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values other than EOF, which a plain char above 0x7F may
    // be.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

namespace {
template <class T>
const T* FindNamed(const std::vector<TNamedResource<T>>& list, std::string_view name) {
  for (const auto& entry : list)
    if (SameResourceName(entry.Name, name)) return &entry.Resource;
  return nullptr;
}
}  // namespace

const TMenuTemplate* TResourceSet::FindMenu(std::string_view name) const {
  return FindNamed(Menus, name);
}
const TIconTemplate* TResourceSet::FindIcon(std::string_view name) const {
  return FindNamed(Icons, name);
}
const TDialogTemplate* TResourceSet::FindDialog(std::string_view name) const {
  return FindNamed(Dialogs, name);
}
const TAcceleratorTemplate* TResourceSet::FindAccelerators(std::string_view name) const {
  return FindNamed(Accelerators, name);
}

std::optional<unsigned> TAcceleratorTemplate::Find(unsigned key, unsigned modifiers) const {
  // Modifiers must match exactly: Control+Shift (0x0C) does not find an entry for Control (0x08).
  for (const TAcceleratorEntry& entry : Entries)
    if (entry.Key == key && entry.Modifiers == modifiers) return entry.Id;
  return std::nullopt;
}
