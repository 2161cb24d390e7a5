#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xharness/rect.h"
#include "xharness/screen_image.h"
#include "xharness/wait.h"

// Xlib's own header stays out of the tests: its macros (None, Bool, Status, ...) clash with
// other code. These are the same types it uses.
struct _XDisplay;

namespace xharness {

using WindowId = unsigned long;   // an X window (XID)
using KeySymbol = unsigned long;  // an X keysym, e.g. XK_Return or XK_F4 from <X11/keysym.h>

// One connection to the X server of $DISPLAY, as a test sees the screen: the window manager's
// list of windows and their properties, the pixels on the screen, and input sent through XTest
// as if from the real mouse and keyboard. Every input call waits until the server has processed
// the event; every wait has a timeout (scaled as Scaled does). X errors about windows that have
// gone (BadWindow and the like) are ignored: the calls then report nothing or throw.
class XSession {
 public:
  // Connects to the given display or to $DISPLAY; throws std::runtime_error when that fails or
  // the server lacks XTest.
  explicit XSession(const char* displayName = nullptr);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  _XDisplay* Raw() const { return Connection; }
  WindowId Root() const;
  // The whole screen: (0,0) to its width and height.
  Rect ScreenRect() const;

  // --- Windows ---
  // The windows the window manager manages (_NET_CLIENT_LIST), oldest first.
  std::vector<WindowId> ClientList();
  // _NET_WM_NAME (UTF-8), else WM_NAME; empty when there is none or the window has gone.
  std::string Title(WindowId window);
  // Waits for a viewable window with exactly this title: first among the managed windows, then
  // anywhere in the window tree.
  std::optional<WindowId> FindWindow(const std::string& title,
                                     Milliseconds timeout = DefaultTimeout);
  std::optional<WindowId> FindWindow(const std::function<bool(WindowId)>& match,
                                     Milliseconds timeout = DefaultTimeout);
  // Waits for a managed window that was not in before, e.g. a dialog or message box.
  std::optional<WindowId> WaitForNewClient(const std::vector<WindowId>& before,
                                           Milliseconds timeout = DefaultTimeout);
  // The viewable children of the root window, bottom to top: the window manager's frames and
  // unmanaged (override-redirect) windows such as popup menus.
  std::vector<WindowId> TopLevels();
  // Waits for a viewable child of the root that was not in before, e.g. a popup menu.
  std::optional<WindowId> WaitForNewTopLevel(const std::vector<WindowId>& before,
                                             Milliseconds timeout = DefaultTimeout);
  bool Exists(WindowId window);
  bool Viewable(WindowId window);
  // The atom names in _NET_WM_STATE, e.g. "_NET_WM_STATE_MAXIMIZED_VERT".
  std::vector<std::string> NetWmState(WindowId window);
  // The atom names in _NET_WM_ALLOWED_ACTIONS, what the window manager lets the user do with the
  // window, e.g. "_NET_WM_ACTION_MAXIMIZE_HORZ"; empty until the window manager has set it.
  std::vector<std::string> AllowedActions(WindowId window);
  // Both _NET_WM_STATE_MAXIMIZED_VERT and _NET_WM_STATE_MAXIMIZED_HORZ are set.
  bool IsMaximized(WindowId window);
  // Asks the window manager to maximise the window in both directions or to take it out of that
  // state (a _NET_WM_STATE message, as a pager or wmctrl sends).
  void SetMaximized(WindowId window, bool maximized);
  // Asks for a new size of the window's client area, as xdotool's windowsize does; the window
  // manager decides what it gets.
  void Resize(WindowId window, int width, int height);
  // Closes the connection of the client that made the window, as xkill does: for the client,
  // the display is lost.
  void KillClient(WindowId window);
  std::optional<WindowId> TransientFor(WindowId window);
  // _NET_ACTIVE_WINDOW: the window that has the focus, as the window manager says.
  std::optional<WindowId> ActiveWindow();
  // A CARDINAL property as numbers, e.g. "_NET_FRAME_EXTENTS" (left, right, top, bottom) or
  // "_NET_WM_PID"; empty when missing.
  std::vector<long> CardinalProperty(WindowId window, const char* name);
  // The window's area in root coordinates (for a managed window: its client area, without the
  // window manager's frame). Throws std::runtime_error when the window has gone.
  Rect Geometry(WindowId window);

  // --- Pixels (each 0xRRGGBB) ---
  // What the screen shows in the area (root coordinates), clipped to the screen.
  ScreenImage Capture(Rect area);
  ScreenImage Capture() { return Capture(ScreenRect()); }
  // What the screen shows over the window, or over a part of it given in window coordinates:
  // whatever lies on top of the window is in the picture too.
  ScreenImage CaptureWindow(WindowId window, std::optional<Rect> part = std::nullopt);
  Rgb PixelAt(int x, int y);
  // Captures the area again and again until the condition holds for it; false on timeout. The
  // last image taken is stored in last when given, to report or save.
  bool WaitForPixels(Rect area, const std::function<bool(const ScreenImage&)>& holds,
                     Milliseconds timeout = DefaultTimeout, ScreenImage* last = nullptr);

  // --- Input (XTest), root coordinates ---
  void MovePointer(Point to);
  Point PointerPosition();
  // Button 1 is the left, 2 the middle, 3 the right button.
  void ButtonDown(unsigned button = 1);
  void ButtonUp(unsigned button = 1);
  void Click(Point at, unsigned button = 1);
  // Presses at from, moves to to in the given number of steps, releases there.
  void Drag(Point from, Point to, unsigned button = 1, int steps = 8);
  // Throws std::runtime_error when no key of the keyboard map gives the keysym.
  void KeyDown(KeySymbol key);
  void KeyUp(KeySymbol key);
  void PressKey(KeySymbol key);
  // A combination such as {XK_Alt_L, XK_f}: pressed in order, released in reverse order.
  void PressKeys(std::initializer_list<KeySymbol> keys);
  // Types printable ASCII text ('\n' is Return, '\t' Tab), with Shift where the character needs it.
  void TypeText(std::string_view text);

  // --- The clipboard ---
  // The CLIPBOARD selection's text (UTF8_STRING), asked of its owner; nothing when there is no
  // owner, it has no text, or it does not answer within the timeout.
  std::optional<std::string> ClipboardText(Milliseconds timeout = DefaultTimeout);

  // --- Screenshots ---
  // Saves the area (default: the whole screen) as NAME.png in ArtifactDirectory(); characters
  // other than letters, digits, '.', '-' and '_' in the name become '_'. Returns the path.
  std::string SaveScreenshot(const std::string& name, std::optional<Rect> area = std::nullopt);

 private:
  unsigned long Intern(const char* name);
  // The items of a 32-bit property (of any type when type is 0); empty when missing.
  std::vector<unsigned long> Property32(WindowId window, const char* name, unsigned long type);
  // The names of the atoms in an ATOM property; empty when missing.
  std::vector<std::string> AtomNames(WindowId window, const char* property);
  // The bytes of an 8-bit property and its type; nothing when missing.
  std::optional<std::pair<std::string, unsigned long>> Property8(WindowId window, const char* name);
  std::optional<WindowId> FindOnce(const std::function<bool(WindowId)>& match);
  std::optional<WindowId> WaitForNew(const std::function<std::vector<WindowId>()>& list,
                                     const std::vector<WindowId>& before, Milliseconds timeout);
  std::vector<WindowId> Children(WindowId parent);
  unsigned char KeyCodeOf(KeySymbol key);
  void Sync();

  _XDisplay* Connection = nullptr;
};

}  // namespace xharness
