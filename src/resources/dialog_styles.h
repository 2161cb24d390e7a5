#pragma once

// The styles of the kinds of control that the program's dialog templates hold.

#include <cstdint>

#include "platform/window_styles.h"

namespace dialog_styles {

constexpr uint32_t Child = WS_CHILD | WS_VISIBLE;
constexpr uint32_t GroupBox = Child | WS_GROUP | BS_CENTER | BS_GROUPBOX;
constexpr uint32_t Label = Child | SS_LEFT;
constexpr uint32_t NumberField = Child | WS_BORDER | WS_TABSTOP | ES_RIGHT;
constexpr uint32_t CheckBox = Child | WS_TABSTOP | BS_CENTER | BS_VCENTER | BS_AUTOCHECKBOX;
constexpr uint32_t PushButton = Child | WS_TABSTOP | BS_CENTER | BS_PUSHBUTTON;

}  // namespace dialog_styles
