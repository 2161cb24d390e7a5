#pragma once

// Virtual key codes (platform/virtual_keys.h) and accelerator modifiers to and from Qt's keys.

#include <QKeySequence>
#include <optional>

// The Qt key of a virtual key; 0 for a key this map does not know.
int QtKeyOf(unsigned virtualKey);
// The virtual key of a Qt key; none for a key this map does not know.
std::optional<unsigned> VirtualKeyOf(int qtKey);
// The key sequence of an accelerator (TAccelModifier bits); empty for an unknown key.
QKeySequence AcceleratorSequence(unsigned virtualKey, unsigned modifiers);
