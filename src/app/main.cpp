// The process entry: hands the layer the program's name alone, then runs the program's entry.
// The program reads no options, so none of its arguments may reach the backend either.

#include "app/owl_main.h"
#include "platform/application.h"
#include "render/output_file.h"

int main(int argc, char* argv[]) {
  // The layer keeps the vector for as long as the application lives; without a name it uses
  // its own.
  static char* nameOnly[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  if (nameOnly[0]) TApplication::SetCommandLine(1, nameOnly);
  // A stop signal, or the loss of the display (the toolkit then calls exit), ends the window
  // at once; a picture being written leaves no temporary file behind.
  TOutputFile::RemoveTemporariesAtEnd();
  return OwlMain(argc, argv);
}
