// The process entry: hands the command line to the layer, then runs the program's entry.

#include "app/owl_main.h"
#include "platform/application.h"

int main(int argc, char* argv[]) {
  TApplication::SetCommandLine(argc, argv);
  return OwlMain(argc, argv);
}
