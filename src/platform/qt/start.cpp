// The process entry: records the command line, then runs the program's entry.

#include "startup.h"

int OwlMain(int argc, char* argv[]);

int main(int argc, char* argv[]) {
  StartupRecord() = TStartup{argc, argv};
  return OwlMain(argc, argv);
}
