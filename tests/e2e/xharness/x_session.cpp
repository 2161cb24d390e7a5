/*
 * Drives a running X server from a test over one Xlib connection: it reads window properties and
 * the window tree, copies pixels off the screen, and feeds in pointer and key events through
 * XTest. Property reads go through Property32 and Property8, which copy Xlib's buffers into
 * standard containers and return nothing on failure. Input and window requests end in Sync, so the
 * server has processed them before the test goes on. How other programs react is a separate
 * matter, so the waiting methods poll with WaitUntil and query afresh in each round.
 */
#include "xharness/x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "xharness/environment.h"

// Window ids and keysyms pass between these aliases and Xlib without casts, also through pointers
// and vectors, so a differing type must stop the build.
static_assert(std::is_same_v<xharness::WindowId, ::Window>);
static_assert(std::is_same_v<xharness::KeySymbol, ::KeySym>);

namespace xharness {
namespace {

// Windows come and go under a test's feet: errors about them are expected and the calls that hit
// them return failure. Anything else is worth a line in the log.
int ReportUnexpectedErrors(Display* display, XErrorEvent* error) {
  // Xlib's default handler would end the test process. Returning instead lets the failed call
  // report through its own result; Xlib ignores the value returned here.
  switch (error->error_code) {
    case BadWindow:
    case BadDrawable:
    case BadMatch:
      return 0;
    default: {
      char text[256];
      XGetErrorText(display, error->error_code, text, sizeof text);
      std::fprintf(stderr, "xharness: X error %d (%s), request %d.%d\n", error->error_code, text,
                   error->request_code, error->minor_code);
      return 0;
    }
  }
}

// Lets a unique_ptr own memory that Xlib allocated, which must be released with XFree and not with
// delete.
struct XFreeDeleter {
  void operator()(void* data) const {
    if (data != nullptr) XFree(data);
  }
};

// XDestroyImage frees the pixel data along with the structure; XFree would release only the
// structure.
struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// Scales the bits of one channel of a TrueColor pixel to 0..255.
Rgb Channel(unsigned long pixel, unsigned long mask) {
  // A zero mask would make countr_zero return the full width of the type, and shifting by that is
  // undefined.
  if (mask == 0) return 0;
  const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  const unsigned long maximum = mask >> std::countr_zero(mask);
  // Multiplying before dividing keeps the precision. With mask 0xf800 the maximum is 31, so a
  // value of 31 gives 255 and 16 gives 16 * 255 / 31 = 131; an 8-bit channel comes out unchanged.
  return static_cast<Rgb>(value * 255 / maximum);
}

// Latin-1 codes equal the first 256 Unicode code points, so two UTF-8 bytes are enough: 0xe9
// becomes 0xc3 0xa9. The loop variable has to be unsigned, or bytes from 0x80 up could be negative
// and pass for ASCII.
std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xc0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return out;
}

}  // namespace

// A null displayName makes Xlib use DISPLAY. The error handler belongs to the whole process, not
// to this connection, so it serves every session in it.
XSession::XSession(const char* displayName) {
  XSetErrorHandler(ReportUnexpectedErrors);
  Connection = XOpenDisplay(displayName);
  if (Connection == nullptr) {
    const char* name = displayName != nullptr ? displayName : std::getenv("DISPLAY");
    throw std::runtime_error(std::string("cannot open X display ") +
                             (name != nullptr ? name : "(DISPLAY unset)") +
                             "; run the tests through scripts/virtual-display.sh");
  }
  int event, error, major, minor;
  if (!XTestQueryExtension(Connection, &event, &error, &major, &minor)) {
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed here.
    XCloseDisplay(Connection);
    throw std::runtime_error("the X server has no XTest extension");
  }
}

XSession::~XSession() {
  XCloseDisplay(Connection);
}

WindowId XSession::Root() const {
  return DefaultRootWindow(Connection);
}

Rect XSession::ScreenRect() const {
  const int screen = DefaultScreen(Connection);
  return {0, 0, DisplayWidth(Connection, screen), DisplayHeight(Connection, screen)};
}

// Sends the buffered requests and waits until the server has processed them. False keeps the
// events already queued, instead of discarding them.
void XSession::Sync() {
  XSync(Connection, False);
}

// False creates an atom that does not exist yet, so reading a property nobody has set simply finds
// it absent.
unsigned long XSession::Intern(const char* name) {
  return XInternAtom(Connection, name, False);
}

// Reads at most 4096 items. A type of 0 accepts any type; with another type, a property of a
// different type yields an empty vector, just as a missing property or a vanished window does.
std::vector<unsigned long> XSession::Property32(WindowId window, const char* name,
                                                unsigned long type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(Connection, window, Intern(name), 0, 4096, False,
                                        type != 0 ? type : AnyPropertyType, &actualType, &format,
                                        &count, &remaining, &data);
  // Ownership is taken before the checks, so the early return frees the buffer too.
  std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
  if (status != Success || format != 32 || data == nullptr) return {};
  // Xlib hands 32-bit items over as longs.
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  return {items, items + count};
}

// The length limit counts 32-bit units, so up to 262144 bytes are read. The type is returned with
// the bytes because it tells the caller their encoding, as Title needs for WM_NAME.
std::optional<std::pair<std::string, unsigned long>> XSession::Property8(WindowId window,
                                                                         const char* name) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(Connection, window, Intern(name), 0, 65536, False, AnyPropertyType,
                         &actualType, &format, &count, &remaining, &data);
  std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
  if (status != Success || format != 8 || data == nullptr) return std::nullopt;
  return std::pair{std::string(reinterpret_cast<const char*>(data), count), actualType};
}

// The window manager maintains this list on the root window; without one the result is empty.
std::vector<WindowId> XSession::ClientList() {
  const std::vector<unsigned long> items = Property32(Root(), "_NET_CLIENT_LIST", XA_WINDOW);
  return {items.begin(), items.end()};
}

// _NET_WM_NAME is UTF-8 by convention and wins whenever it is present, even if empty. WM_NAME is
// converted only when its type is STRING, which means Latin-1; other types are returned byte for
// byte.
std::string XSession::Title(WindowId window) {
  if (auto name = Property8(window, "_NET_WM_NAME")) return name->first;
  if (auto name = Property8(window, "WM_NAME")) {
    return name->second == XA_STRING ? Latin1ToUtf8(name->first) : name->first;
  }
  return {};
}

bool XSession::Exists(WindowId window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(Connection, window, &attributes) != 0;
}

// IsViewable requires every ancestor to be mapped as well, so a mapped client inside an unmapped
// frame does not count.
bool XSession::Viewable(WindowId window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(Connection, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

std::vector<WindowId> XSession::Children(WindowId parent) {
  Window root = 0, parentOfParent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(Connection, parent, &root, &parentOfParent, &children, &count) == 0) return {};
  std::unique_ptr<Window, XFreeDeleter> owned(children);
  return {children, children + count};
}

std::optional<WindowId> XSession::FindOnce(const std::function<bool(WindowId)>& match) {
  // Managed clients come first, so that a match is the program's own window where possible and not
  // a frame around it.
  for (WindowId window : ClientList()) {
    if (Viewable(window) && match(window)) return window;
  }
  // Not managed (no window manager, or an override-redirect window): search the whole tree.
  std::vector<WindowId> pending{Root()};
  while (!pending.empty()) {
    const WindowId parent = pending.back();
    pending.pop_back();
    for (WindowId child : Children(parent)) {
      // Nothing below an unviewable window can be viewable, so its whole subtree is skipped.
      if (!Viewable(child)) continue;
      if (match(child)) return child;
      pending.push_back(child);
    }
  }
  return std::nullopt;
}

std::optional<WindowId> XSession::FindWindow(const std::function<bool(WindowId)>& match,
                                             Milliseconds timeout) {
  std::optional<WindowId> found;
  // Each round overwrites found, so after a timeout it is empty.
  WaitUntil([&] { return (found = FindOnce(match)).has_value(); }, timeout);
  return found;
}

std::optional<WindowId> XSession::FindWindow(const std::string& title, Milliseconds timeout) {
  return FindWindow([&](WindowId window) { return Title(window) == title; }, timeout);
}

// Takes the list as a function so that every poll reads it again. The caller must record before
// ahead of the action that opens the window, or the new window would count as old. A window listed
// but not yet viewable is left for a later round.
std::optional<WindowId> XSession::WaitForNew(const std::function<std::vector<WindowId>()>& list,
                                             const std::vector<WindowId>& before,
                                             Milliseconds timeout) {
  std::optional<WindowId> found;
  WaitUntil(
      [&] {
        for (WindowId window : list()) {
          if (std::find(before.begin(), before.end(), window) == before.end() && Viewable(window)) {
            found = window;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

std::optional<WindowId> XSession::WaitForNewClient(const std::vector<WindowId>& before,
                                                   Milliseconds timeout) {
  return WaitForNew([this] { return ClientList(); }, before, timeout);
}

// The root's direct children include override-redirect windows such as popups, which the window
// manager's client list does not hold.
std::vector<WindowId> XSession::TopLevels() {
  std::vector<WindowId> shown;
  for (WindowId window : Children(Root())) {
    if (Viewable(window)) shown.push_back(window);
  }
  return shown;
}

std::optional<WindowId> XSession::WaitForNewTopLevel(const std::vector<WindowId>& before,
                                                     Milliseconds timeout) {
  return WaitForNew([this] { return TopLevels(); }, before, timeout);
}

std::vector<std::string> XSession::AtomNames(WindowId window, const char* property) {
  std::vector<std::string> names;
  for (unsigned long atom : Property32(window, property, XA_ATOM)) {
    std::unique_ptr<char, XFreeDeleter> name(XGetAtomName(Connection, atom));
    if (name) names.emplace_back(name.get());
  }
  return names;
}

std::vector<std::string> XSession::NetWmState(WindowId window) {
  return AtomNames(window, "_NET_WM_STATE");
}

std::vector<std::string> XSession::AllowedActions(WindowId window) {
  return AtomNames(window, "_NET_WM_ALLOWED_ACTIONS");
}

// The two directions are separate states, so a window maximized in only one of them does not
// count.
bool XSession::IsMaximized(WindowId window) {
  const std::vector<std::string> state = NetWmState(window);
  auto has = [&](const char* name) {
    return std::find(state.begin(), state.end(), name) != state.end();
  };
  return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

// A mapped window's state is changed by asking the window manager with a message to the root; one
// message can carry both directions. Sync covers only delivery to the server, so a caller has to
// wait for IsMaximized to see the effect.
void XSession::SetMaximized(WindowId window, bool maximized) {
  constexpr long Remove = 0, Add = 1, FromPager = 2;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = Intern("_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = maximized ? Add : Remove;
  event.xclient.data.l[1] = static_cast<long>(Intern("_NET_WM_STATE_MAXIMIZED_VERT"));
  event.xclient.data.l[2] = static_cast<long>(Intern("_NET_WM_STATE_MAXIMIZED_HORZ"));
  event.xclient.data.l[3] = FromPager;
  XSendEvent(Connection, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  Sync();
}

// A window manager may intercept the request and choose another size. Both dimensions must be
// positive, since X rejects zero.
void XSession::Resize(WindowId window, int width, int height) {
  XResizeWindow(Connection, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  Sync();
}

// Cuts the connection of the program that created the window, so its other windows on that
// connection go as well.
void XSession::KillClient(WindowId window) {
  XKillClient(Connection, window);
  Sync();
}

std::optional<WindowId> XSession::TransientFor(WindowId window) {
  Window owner = 0;
  if (XGetTransientForHint(Connection, window, &owner) == 0 || owner == 0) return std::nullopt;
  return owner;
}

std::optional<WindowId> XSession::ActiveWindow() {
  const std::vector<unsigned long> items = Property32(Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  // A window manager may write 0 here to say that no window is active.
  if (items.empty() || items[0] == 0) return std::nullopt;
  return items[0];
}

std::vector<long> XSession::CardinalProperty(WindowId window, const char* name) {
  const std::vector<unsigned long> items = Property32(window, name, XA_CARDINAL);
  std::vector<long> values;
  for (unsigned long item : items) values.push_back(static_cast<long>(item));
  return values;
}

Rect XSession::Geometry(WindowId window) {
  XWindowAttributes attributes;
  int x = 0, y = 0;
  Window child = 0;
  // The position in the attributes is relative to the parent, which may be a window manager's
  // frame, so the window's own origin is translated to root coordinates.
  if (XGetWindowAttributes(Connection, window, &attributes) == 0 ||
      !XTranslateCoordinates(Connection, window, Root(), 0, 0, &x, &y, &child)) {
    throw std::runtime_error("Geometry: window " + std::to_string(window) + " has gone");
  }
  return {x, y, attributes.width, attributes.height};
}

ScreenImage XSession::Capture(Rect area) {
  // XGetImage fails for an area that leaves the screen, so it is clipped first. The image may thus
  // be smaller than asked: columns -10 to 39 become 0 to 39, and image column 0 is then screen
  // column 0. Use ScreenArea to map back.
  const Rect kept = Intersect(area, ScreenRect());
  if (kept.Empty()) return ScreenImage(Rect{area.X, area.Y, 0, 0}, {});
  std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(Connection, Root(), kept.X, kept.Y, static_cast<unsigned>(kept.Width),
                static_cast<unsigned>(kept.Height), AllPlanes, ZPixmap));
  if (!image) throw std::runtime_error("Capture: XGetImage failed");
  if (image->red_mask == 0 || image->green_mask == 0 || image->blue_mask == 0) {
    throw std::runtime_error("Capture: the screen is not TrueColor");
  }
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<std::size_t>(kept.Width) * kept.Height);
  for (int y = 0; y < kept.Height; ++y) {
    for (int x = 0; x < kept.Width; ++x) {
      const unsigned long pixel = XGetPixel(image.get(), x, y);
      pixels.push_back(Channel(pixel, image->red_mask) << 16 |
                       Channel(pixel, image->green_mask) << 8 | Channel(pixel, image->blue_mask));
    }
  }
  return ScreenImage(kept, std::move(pixels));
}

ScreenImage XSession::CaptureWindow(WindowId window, std::optional<Rect> part) {
  const Rect geometry = Geometry(window);
  // The part is in window coordinates. Pixels are read from the screen, so another window lying on
  // top shows up in the result.
  const Rect local = part ? Intersect(*part, Rect{0, 0, geometry.Width, geometry.Height})
                          : Rect{0, 0, geometry.Width, geometry.Height};
  return Capture(local.Offset(geometry.X, geometry.Y));
}

// A point off the screen gives an empty capture, and At then throws std::out_of_range.
Rgb XSession::PixelAt(int x, int y) {
  return Capture(Rect{x, y, 1, 1}).At(0, 0);
}

bool XSession::WaitForPixels(Rect area, const std::function<bool(const ScreenImage&)>& holds,
                             Milliseconds timeout, ScreenImage* last) {
  ScreenImage image;
  // The condition judges the same image that last receives, so a failure message can describe
  // exactly what was rejected.
  const bool held = WaitUntil([&] { return holds(image = Capture(area)); }, timeout);
  if (last != nullptr) *last = std::move(image);
  return held;
}

void XSession::MovePointer(Point to) {
  XTestFakeMotionEvent(Connection, DefaultScreen(Connection), to.X, to.Y, CurrentTime);
  Sync();
}

Point XSession::PointerPosition() {
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  XQueryPointer(Connection, Root(), &root, &child, &rootX, &rootY, &x, &y, &mask);
  return {rootX, rootY};
}

void XSession::ButtonDown(unsigned button) {
  XTestFakeButtonEvent(Connection, button, True, CurrentTime);
  Sync();
}

void XSession::ButtonUp(unsigned button) {
  XTestFakeButtonEvent(Connection, button, False, CurrentTime);
  Sync();
}

// The pointer moves first because the press goes to whatever lies under it. Wheel notches are
// clicks too: button 4 is up, 5 is down.
void XSession::Click(Point at, unsigned button) {
  MovePointer(at);
  ButtonDown(button);
  ButtonUp(button);
}

void XSession::Drag(Point from, Point to, unsigned button, int steps) {
  MovePointer(from);
  ButtonDown(button);
  // With no steps the loop would not run, and the button would be released at the starting point.
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing makes the last step land exactly on the target: from 101 to 351
    // in 10 steps gives 126 first and 351 last. Dividing first would lose the remainder, and a
    // drag of 5 pixels in 10 steps would not move.
    MovePointer({from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
  }
  ButtonUp(button);
}

unsigned char XSession::KeyCodeOf(KeySymbol key) {
  const ::KeyCode code = XKeysymToKeycode(Connection, key);
  // Keycode 0 means that the current keyboard layout has no key for the symbol.
  if (code == 0) {
    const char* name = XKeysymToString(key);
    throw std::runtime_error(std::string("no key for keysym ") + (name != nullptr ? name : "?"));
  }
  return code;
}

void XSession::KeyDown(KeySymbol key) {
  XTestFakeKeyEvent(Connection, KeyCodeOf(key), True, CurrentTime);
  Sync();
}

void XSession::KeyUp(KeySymbol key) {
  XTestFakeKeyEvent(Connection, KeyCodeOf(key), False, CurrentTime);
  Sync();
}

void XSession::PressKey(KeySymbol key) {
  KeyDown(key);
  KeyUp(key);
}

void XSession::PressKeys(std::initializer_list<KeySymbol> keys) {
  for (KeySymbol key : keys) KeyDown(key);
  // Releasing in reverse keeps modifiers down until the main key is up: Alt, Left goes down in
  // that order, then Left is released before Alt.
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) KeyUp(*key);
}

void XSession::TypeText(std::string_view text) {
  for (char c : text) {
    KeySymbol key = static_cast<unsigned char>(c);  // Latin-1 keysyms are the character codes
    if (c == '\n') key = XK_Return;
    if (c == '\t') key = XK_Tab;
    // A keysym's keycode is the same with or without Shift, so the key's two levels are compared.
    // For 'A' level 0 is 'a' and level 1 is 'A', so Shift is added; 'a' matches level 0 and is
    // typed plain.
    const bool shifted = XkbKeycodeToKeysym(Connection, KeyCodeOf(key), 0, 0) != key &&
                         XkbKeycodeToKeysym(Connection, KeyCodeOf(key), 0, 1) == key;
    if (shifted) {
      PressKeys({XK_Shift_L, key});
    } else {
      PressKey(key);
    }
  }
}

std::optional<std::string> XSession::ClipboardText(Milliseconds timeout) {
  // The owner writes the text into a property of a window of ours and tells that window.
  const Window requestor = XCreateSimpleWindow(Connection, Root(), 0, 0, 1, 1, 0, 0, 0);
  const char* property = "XHARNESS_CLIPBOARD";
  XConvertSelection(Connection, Intern("CLIPBOARD"), Intern("UTF8_STRING"), Intern(property),
                    requestor, CurrentTime);
  XFlush(Connection);
  XEvent event{};
  const bool answered = WaitUntil(
      [&] { return XCheckTypedWindowEvent(Connection, requestor, SelectionNotify, &event) != 0; },
      timeout);
  std::optional<std::string> text;
  // A property of None is the answer when the clipboard has no owner or the owner cannot supply
  // UTF-8 text; the result is then empty, as after a timeout.
  if (answered && event.xselection.property != None) {
    if (auto value = Property8(requestor, property)) text = value->first;
  }
  XDestroyWindow(Connection, requestor);
  XFlush(Connection);
  return text;
}

std::string XSession::SaveScreenshot(const std::string& name, std::optional<Rect> area) {
  std::string file = name;
  // Replacing slashes keeps the file in the artifact folder: "a/b c" becomes "a_b_c". Names that
  // differ only in replaced characters share a file, and the later screenshot overwrites the
  // earlier.
  for (char& c : file) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    if (!plain) c = '_';
  }
  const std::string path = ArtifactDirectory() + "/" + file + ".png";
  Capture(area ? *area : ScreenRect()).SavePng(path);
  return path;
}

}  // namespace xharness
