#pragma once

// The view: the window that shows the parameter pane and the Julia pane, and holds the
// whole state of both. Its members are spread over the files of this folder by concern:
// state and painting (win.cpp), orbit (win_orbit.cpp), mouse (win_mouse.cpp),
// zoom (win_zoom.cpp).

#include <memory>

#include "platform/response_table.h"
#include "platform/window.h"
#include "view/simple_dib.h"

class TWin : public TWindow {
 public:
  static constexpr int StatusTextSize = 50;

  TWin();
  ~TWin() override;

  void Paint(TDC& dc, bool erase, TRect& rect) override;
  bool Dispatch(const TEvent& ev) override;

  void Rebuild();
  TRect StatusRect() const;

  // The orbit renderer: one batch of Iterations steps into the Julia pane.
  void RunBatch();

  // Mouse interaction.
  void PickParameter(int x, int y);
  void DrawSelection();
  void EvLButtonDown(unsigned modKeys, const TPoint& point);
  void EvRButtonDown(unsigned modKeys, const TPoint& point);
  void EvLButtonUp(unsigned modKeys, const TPoint& point);
  void EvMouseMove(unsigned modKeys, const TPoint& point);

  // Menu commands and the selection popup's commands.
  void CmMenu(unsigned id);
  void CmZoom();
  void CmUnZoom();

  std::unique_ptr<SimpleDIB> Image;
  bool ColorMode;
  bool PickReady;
  bool BatchDone;
  bool Dragging;
  bool Frozen;
  bool FullRepaint;
  bool ParamChanged;
  double ParamXMin;
  double ParamXMax;
  double ParamYMax;
  double ParamYMin;
  double JuliaXMin;
  double JuliaXMax;
  double JuliaYMax;
  double JuliaYMin;
  double ZRe;
  double ZIm;
  double JuliaScaleX;
  double JuliaScaleY;
  double BRe;
  double BIm;
  int DragPane = 0;
  int DragX0 = 0;
  int DragY0 = 0;
  int DragX1 = 0;
  int DragY1 = 0;
  int ParamHeight;
  int ParamWidth;
  int JuliaHeight;
  int JuliaWidth;
  int Iterations;
  std::unique_ptr<char[]> StatusText;

 private:
  struct TSelection;
  bool InParamPane(const TPoint& p) const;
  bool InJuliaPane(const TPoint& p) const;
  void ClearJuliaPane();
  // Draws the selection outline through dc: XOR, so a second drawing removes it.
  void DrawSelectionOn(TDC& dc);
  bool GetSelection(TSelection& s);
  void SetJuliaScales();

  static const TResponseTable<TWin> ResponseTable;
};
