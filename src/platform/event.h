#pragma once

// The messages a window's response table answers.

#include "geometry.h"

enum class TEventKind { Command, LButtonDown, LButtonUp, RButtonDown, MouseMove };

struct TEvent {
  TEventKind Kind = TEventKind::Command;
  unsigned Id = 0;  // command id (Command only)
  TPoint Point;     // client point (mouse messages)
};
