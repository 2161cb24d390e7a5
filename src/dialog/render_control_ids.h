#pragma once

// The controls of the render dialog "RENDERBOX", shared by its template and the dialog.

enum TRenderControlId : int {
  ID_RENDER_WIDTH = 201,   // the picture's width in pixels
  ID_RENDER_HEIGHT = 202,  // its height
  ID_RENDER_POINTS = 203,  // points per pixel
  ID_STYLE_GROUP = 210,    // the group box "Style"
  ID_STYLE_HALVES = 211,   // the radio buttons of the styles
  ID_STYLE_PLAIN = 212,
  ID_STYLE_DENSITY = 213,
  ID_METHOD_GROUP = 220,  // the group box "Method"
  ID_METHOD_EXACT = 221,  // the radio buttons of the methods, exact first
  ID_METHOD_CHAOS = 222,
};
