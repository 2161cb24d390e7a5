/*
 * Creates a window on its own X connection, paints a red rectangle in it and turns input into
 * logs, text and a title that another process can read. Pump and Run both take events off the
 * queue and pass them to Handle, which updates the logs, the text and State. A press or a key that
 * adds to the report then rewrites the title through ReportTitle and SetTitle. Once State leaves
 * Open nothing sets it back, so both loops stop for good and later events stay unread.
 */
#include "demo_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <stdexcept>

DemoWindow::DemoWindow(const std::string& title, int width, int height, bool maximized)
    : BaseTitle(title) {
  Connection = XOpenDisplay(nullptr);
  // Throwing here keeps the destructor from running, whose calls all need an open connection.
  if (Connection == nullptr) throw std::runtime_error("DemoWindow: cannot open the display");
  const int screen = DefaultScreen(Connection);

  XColor red{};
  red.red = 0xffff;
  red.flags = DoRed | DoGreen | DoBlue;
  XAllocColor(Connection, DefaultColormap(Connection, screen), &red);

  XSetWindowAttributes attributes{};
  attributes.background_pixel = WhitePixel(Connection, screen);
  // The server sends only the input selected here, so a new input case in Handle also needs its
  // mask; ClientMessage arrives without one.
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask;
  WindowXid =
      XCreateWindow(Connection, RootWindow(Connection, screen), 0, 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWBackPixel | CWEventMask, &attributes);
  XGCValues values{};
  values.foreground = red.pixel;
  RedBrush = XCreateGC(Connection, WindowXid, GCForeground, &values);

  // With this protocol registered, the window manager asks for a close by a ClientMessage, which
  // Handle recognises by this atom, instead of cutting the connection.
  DeleteWindowAtom = XInternAtom(Connection, "WM_DELETE_WINDOW", False);
  Atom protocols = DeleteWindowAtom;
  XSetWMProtocols(Connection, WindowXid, &protocols, 1);
  // Xlib reads format 32 data as an array of long, even where long has 64 bits, so the pid must
  // not be passed as an int.
  const long pid = getpid();
  XChangeProperty(Connection, WindowXid, XInternAtom(Connection, "_NET_WM_PID", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  if (maximized) {
    const Atom state[2] = {XInternAtom(Connection, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                           XInternAtom(Connection, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    XChangeProperty(Connection, WindowXid, XInternAtom(Connection, "_NET_WM_STATE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(state), 2);
  }
  SetTitle(BaseTitle);
  XMapWindow(Connection, WindowXid);
  XFlush(Connection);
}

DemoWindow::~DemoWindow() {
  // The connection goes last because freeing the other two still uses it.
  XFreeGC(Connection, RedBrush);
  XDestroyWindow(Connection, WindowXid);
  XCloseDisplay(Connection);
}

void DemoWindow::SetTitle(const std::string& title) {
  XStoreName(Connection, WindowXid, title.c_str());
  XChangeProperty(Connection, WindowXid, XInternAtom(Connection, "_NET_WM_NAME", False),
                  XInternAtom(Connection, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
}

std::string DemoWindow::ReportTitle() const {
  std::string title = BaseTitle;
  if (!PressLog.empty()) {
    const Press& last = PressLog.back();
    title += " press=" + std::to_string(last.Button) + "@" + std::to_string(last.At.X) + "," +
             std::to_string(last.At.Y);
  }
  if (!TypedText.empty()) title += " typed=" + TypedText;
  if (AltF) title += " alt+f";
  return title;
}

void DemoWindow::Handle(XEvent& event) {
  switch (event.type) {
    case Expose:
      // The count tells how many Expose events still follow, so a series of them paints the whole
      // rectangle once, at its end.
      if (event.xexpose.count == 0) {
        XFillRectangle(Connection, WindowXid, RedBrush, RedArea.X, RedArea.Y, RedArea.Width,
                       RedArea.Height);
      }
      return;
    case ButtonPress:
      PressLog.push_back({event.xbutton.button, {event.xbutton.x, event.xbutton.y}});
      break;
    case ButtonRelease:
      ReleaseLog.push_back({event.xbutton.button, {event.xbutton.x, event.xbutton.y}});
      return;
    case KeyPress: {
      char text[8] = {};
      KeySym key = 0;
      const int length = XLookupString(&event.xkey, text, sizeof text, &key, nullptr);
      // Escape also yields a character, so it must be caught before the text is appended.
      if (key == XK_Escape) {
        State = Outcome::Escaped;
        return;
      }
      // Tested before the text branch, so the f of Alt+F does not land in TypedText.
      if ((event.xkey.state & Mod1Mask) != 0 && (key == XK_f || key == XK_F)) {
        AltF = true;
      } else if (length > 0) {
        TypedText.append(text, static_cast<std::size_t>(length));
      } else {
        // Keys without text, such as Shift alone, leave the report as it was.
        return;
      }
      break;
    }
    case ClientMessage:
      if (static_cast<unsigned long>(event.xclient.data.l[0]) == DeleteWindowAtom) {
        State = Outcome::Closed;
      }
      return;
    default:
      return;
  }
  SetTitle(ReportTitle());
  XFlush(Connection);
}

DemoWindow::Outcome DemoWindow::Pump() {
  // XPending keeps XNextEvent from blocking on an empty queue.
  while (State == Outcome::Open && XPending(Connection) > 0) {
    XEvent event;
    XNextEvent(Connection, &event);
    Handle(event);
  }
  // Handle does not flush after painting, so the rectangle could otherwise wait in Xlib's buffer.
  XFlush(Connection);
  return State;
}

DemoWindow::Outcome DemoWindow::Run() {
  while (State == Outcome::Open) {
    XEvent event;
    XNextEvent(Connection, &event);
    Handle(event);
  }
  return State;
}
