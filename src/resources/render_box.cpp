/*
 * Builds the render dialog's template from a few shared control styles: three number fields, a
 * group of methods, a group of picture styles, then OK and Cancel. The order of the rows matters,
 * since it sets both the tab order and which radio buttons exclude each other.
 */
#include "resources/render_box.h"

#include "dialog/render_control_ids.h"
#include "platform/constants.h"
#include "platform/window_styles.h"

namespace {

constexpr uint32_t DialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT | DS_3DLOOK;
constexpr uint32_t Child = WS_CHILD | WS_VISIBLE;
// WS_GROUP starts a new group: the radio buttons listed after a box belong to it until the next
// control with WS_GROUP, so the method and the style are chosen independently.
constexpr uint32_t GroupBox = Child | WS_GROUP | BS_GROUPBOX;
constexpr uint32_t Label = Child | SS_LEFT;
constexpr uint32_t NumberField = Child | WS_BORDER | WS_TABSTOP | ES_RIGHT;
constexpr uint32_t Radio = Child | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr uint32_t PushButton = Child | WS_TABSTOP | BS_CENTER | BS_PUSHBUTTON;

}  // namespace

// "RENDERBOX": the render dialog, in dialog units. Template order is the tab order.
TDialogTemplate RenderBox() {
  using enum TControlClass;
  constexpr int NoId = 65535;  // the labels, which are never addressed
  // Positions are fixed, so a new row moves all below it. Radio rows are 12 units apart: the Style
  // box starts at 100, its last radio ends at 136 + 10 = 146, inside the box's end at 150.
  return TDialogTemplate{
      DialogStyle,
      0,
      0,
      0,
      200,
      176,
      "Render picture",
      8,
      "MS Sans Serif",
      {
          {NoId, Static, "Width", 8, 10, 84, 8, Label, 0},
          {ID_RENDER_WIDTH, Edit, "", 100, 8, 92, 12, NumberField, 0},
          {NoId, Static, "Height", 8, 26, 84, 8, Label, 0},
          {ID_RENDER_HEIGHT, Edit, "", 100, 24, 92, 12, NumberField, 0},
          {NoId, Static, "Points per pixel", 8, 42, 84, 8, Label, 0},
          {ID_RENDER_POINTS, Edit, "", 100, 40, 92, 12, NumberField, 0},
          {ID_METHOD_GROUP, Button, "Method", 8, 58, 184, 38, GroupBox, 0},
          {ID_METHOD_EXACT, Button, "Exact (every pixel the set meets)", 16, 70, 168, 10, Radio, 0},
          {ID_METHOD_CHAOS, Button, "Chaos game (points per pixel)", 16, 82, 168, 10, Radio, 0},
          {ID_STYLE_GROUP, Button, "Style", 8, 100, 184, 50, GroupBox, 0},
          {ID_STYLE_HALVES, Button, "Halves (green and red)", 16, 112, 168, 10, Radio, 0},
          {ID_STYLE_PLAIN, Button, "Plain (black)", 16, 124, 168, 10, Radio, 0},
          {ID_STYLE_DENSITY, Button, "Density (grey)", 16, 136, 168, 10, Radio, 0},
          {IDOK, Button, "OK", 44, 156, 50, 14, PushButton, 0},
          {IDCANCEL, Button, "Cancel", 106, 156, 50, 14, PushButton, 0},
      },
  };
}
