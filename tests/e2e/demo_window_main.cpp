// e2e_demo_window TITLE [--maximized]: shows a DemoWindow until the window manager closes it
// (exit code 0) or Escape is typed in it (exit code 3).
#include <cstdio>
#include <cstring>
#include <exception>

#include "demo_window.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TITLE [--maximized]\n", argv[0]);
    return 2;
  }
  const bool maximized = argc > 2 && std::strcmp(argv[2], "--maximized") == 0;
  try {
    DemoWindow window(argv[1], 400, 300, maximized);
    return window.Run() == DemoWindow::Outcome::Closed ? 0 : 3;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
