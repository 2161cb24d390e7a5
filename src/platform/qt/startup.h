#pragma once

// What the program was started with, recorded by main before the program's entry runs.

struct TStartup {
  int Argc = 0;
  char** Argv = nullptr;
};

TStartup& StartupRecord();
