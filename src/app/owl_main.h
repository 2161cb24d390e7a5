#pragma once

// The program's entry, called by the process's main with the command line.
int OwlMain(int argc, char* argv[]);
