#pragma once

// The view: the window that shows the parameter pane and the Julia pane, and holds the
// whole state of both. Its members are spread over the files of this folder by concern:
// state, image and painting (win.cpp), the render batch (win_orbit.cpp), the mouse
// (win_mouse.cpp), zoom (win_zoom.cpp), the menu commands (win_menu.cpp).

#include <memory>

#include "dialog/param_target.h"
#include "engine/orbit_plot.h"
#include "engine/plane_view.h"
#include "platform/response_table.h"
#include "platform/window.h"
#include "view/pane_layout.h"
#include "view/pick_handshake.h"
#include "view/picture_watch.h"
#include "view/simple_dib.h"

class TWin : public TWindow, public TParamTarget {
 public:
  static constexpr int StatusTextSize = 50;

  TWin();
  ~TWin() override;

  void Paint(TDC& dc) override;
  bool Dispatch(const TEvent& ev) override;

  // Makes the image for the current sizes (the one there is, if its size is right) and draws
  // the frame lines and the guide circles into it. When no image can be had, shows the error
  // and returns false, leaving the image there was, if any, untouched.
  bool Rebuild();
  TRect StatusRect() const;
  // The parameter dialog's values. New pane sizes or a new colour mode rebuild the image; a
  // new batch size alone keeps it and its points.
  TParamValues GetParameters() const override;
  void SetParameters(const TParamValues& values) override;

  // The orbit renderer: one batch of Iterations steps into the Julia pane. The first batch for
  // a new b is painted at once: the user is waiting for it.
  void RunBatch();
  // Whether the picture can still change (win_orbit.cpp feeds it).
  TPictureWatch Watch;

  // Mouse interaction.
  void PickParameter(int x, int y);
  void DrawSelection();
  void EvLButtonDown(const TPoint& point);
  void EvRButtonDown(const TPoint& point);
  void EvLButtonUp(const TPoint& point);
  void EvMouseMove(const TPoint& point);

  // Menu commands and the selection popup's commands.
  void CmMenu(unsigned id);
  void CmZoom();
  void CmUnZoom();

  std::unique_ptr<SimpleDIB> Image;
  bool ColorMode;
  TPickHandshake Handshake;  // PickReady, BatchDone, ParamChanged, FullRepaint
  bool Dragging;
  bool Frozen;
  TPlaneView ParamView;  // the b-plane shown in the parameter pane
  TPlaneView JuliaView;  // the z-plane shown in the Julia pane
  TOrbit Orbit;          // ZRe, ZIm
  double JuliaScaleX;
  double JuliaScaleY;
  double BRe;
  double BIm;
  int DragPane = 0;
  int DragX0 = 0;
  int DragY0 = 0;
  int DragX1 = 0;
  int DragY1 = 0;
  TPaneLayout Layout;  // ParamWidth, ParamHeight, JuliaWidth, JuliaHeight
  int Iterations;
  std::unique_ptr<char[]> StatusText;

 private:
  void ClearJuliaPane();
  // Draws the selection outline through dc: XOR, so a second drawing removes it.
  void DrawSelectionOn(TDC& dc);
  // The view and pane size of the last drag's pane; null for no pane.
  TPlaneView* DragView();
  TPaneSize DragPaneSize() const;
  // The last drag's selection as offsets in its pane.
  TPaneSelection DragSelection() const;
  // Makes view the last drag's pane's view.
  void SetDragView(const TPlaneView& view);
  void SetJuliaScales();

  static const TResponseTable<TWin> ResponseTable;
};
