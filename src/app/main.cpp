// The process entry: hands the layer the program's name alone, then runs the program's entry.
// The program reads no options, so none of its arguments may reach the backend either.

#include "app/owl_main.h"
#include "platform/application.h"

int main(int argc, char* argv[]) {
  // The layer keeps the vector for as long as the application lives; without a name it uses
  // its own.
  static char* nameOnly[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  if (nameOnly[0]) TApplication::SetCommandLine(1, nameOnly);
  return OwlMain(argc, argv);
}
