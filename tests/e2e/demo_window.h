#pragma once

#include <string>
#include <vector>

#include "xharness/x_session.h"

union _XEvent;
struct _XGC;

// A plain Xlib window that stands in for a program under test: white, with a red rectangle at a
// known place, and with its title reporting the input it received:
//   "TITLE press=BUTTON@X,Y typed=TEXT alt+f"
// where each part after TITLE appears once there is something to report (the press is the last
// one, in window coordinates).
class DemoWindow {
 public:
  static constexpr xharness::Rect RedArea{20, 20, 100, 60};  // window coordinates
  static constexpr xharness::Rgb Red = 0xff0000;
  static constexpr xharness::Rgb White = 0xffffff;

  struct Press {
    unsigned Button = 0;
    xharness::Point At;  // window coordinates
  };

  enum class Outcome { Open, Closed, Escaped };  // closed by the window manager, or Escape typed

  // Opens its own connection to $DISPLAY and maps the window; maximized asks the window manager
  // for a maximised window (_NET_WM_STATE set before mapping). Throws when there is no display.
  DemoWindow(const std::string& title, int width, int height, bool maximized = false);
  ~DemoWindow();
  DemoWindow(const DemoWindow&) = delete;
  DemoWindow& operator=(const DemoWindow&) = delete;

  xharness::WindowId Id() const { return WindowXid; }

  // Handles every waiting event without blocking.
  Outcome Pump();
  // Handles events until the window is closed or Escape is typed.
  Outcome Run();

  const std::vector<Press>& Presses() const { return PressLog; }
  const std::vector<Press>& Releases() const { return ReleaseLog; }
  const std::string& Typed() const { return TypedText; }
  bool SawAltF() const { return AltF; }

 private:
  void Handle(_XEvent& event);
  void SetTitle(const std::string& title);
  std::string ReportTitle() const;

  _XDisplay* Connection = nullptr;
  xharness::WindowId WindowXid = 0;
  _XGC* RedBrush = nullptr;
  unsigned long DeleteWindowAtom = 0;
  std::string BaseTitle;
  std::vector<Press> PressLog;
  std::vector<Press> ReleaseLog;
  std::string TypedText;
  bool AltF = false;
  Outcome State = Outcome::Open;
};
