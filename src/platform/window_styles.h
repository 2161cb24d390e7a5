#pragma once

// Window and control style bits, as dialog templates store them, with their customary values.

#include <cstdint>

// Every window.
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;  // on a top-level window
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;  // on a top-level window

// Dialogs.
constexpr uint32_t DS_3DLOOK = 0x0004;
constexpr uint32_t DS_SETFONT = 0x0040;
constexpr uint32_t DS_CENTER = 0x0800;
constexpr uint32_t DS_CONTEXTHELP = 0x2000;

// Buttons: the type in the low four bits, then the alignment of the text.
constexpr uint32_t BS_TYPEMASK = 0x000F;
constexpr uint32_t BS_PUSHBUTTON = 0x0000;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x0001;
constexpr uint32_t BS_AUTOCHECKBOX = 0x0003;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x0009;
constexpr uint32_t BS_GROUPBOX = 0x0007;
constexpr uint32_t BS_LEFT = 0x0100;
constexpr uint32_t BS_RIGHT = 0x0200;
constexpr uint32_t BS_CENTER = 0x0300;
constexpr uint32_t BS_VCENTER = 0x0C00;

// Edit fields.
constexpr uint32_t ES_ALIGNMASK = 0x0003;
constexpr uint32_t ES_LEFT = 0x0000;
constexpr uint32_t ES_CENTER = 0x0001;
constexpr uint32_t ES_RIGHT = 0x0002;
constexpr uint32_t ES_READONLY = 0x0800;

// Static texts.
constexpr uint32_t SS_TYPEMASK = 0x001F;
constexpr uint32_t SS_LEFT = 0x0000;
constexpr uint32_t SS_CENTER = 0x0001;
constexpr uint32_t SS_RIGHT = 0x0002;
constexpr uint32_t SS_LEFTNOWORDWRAP = 0x000C;
