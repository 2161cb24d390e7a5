#include "app/owl_main.h"

#include "app/app.h"

// The command line is not used.
int OwlMain(int, char*[]) {
  TApp app;
  return app.Run();
}
