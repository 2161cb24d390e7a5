#include "app/app.h"

// The program's entry: the command line is not used.
int OwlMain(int, char*[]) {
  TApp app;
  return app.Run();
}
