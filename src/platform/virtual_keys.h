#pragma once

// Virtual key codes, as accelerator tables (and key messages) name keys: letters and digits
// are their upper-case character codes ('A'..'Z', '0'..'9').

enum TVirtualKey : unsigned {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,  // Page Up
  VK_NEXT = 0x22,   // Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_ADD = 0x6B,       // keypad +
  VK_SUBTRACT = 0x6D,  // keypad -
  VK_F1 = 0x70,
  VK_F2,
  VK_F3,
  VK_F4,
  VK_F5,
  VK_F6,
  VK_F7,
  VK_F8,
  VK_F9,
  VK_F10,
  VK_F11,
  VK_F12,
  VK_OEM_PLUS = 0xBB,   // = and + on the main keyboard
  VK_OEM_MINUS = 0xBD,  // - on the main keyboard
};
