#pragma once

// The messages a window's response table answers.

#include "geometry.h"

enum class TEventKind { Command, LButtonDown, LButtonUp, RButtonDown, MouseMove, MouseWheel };

// One notch of a mouse wheel, in the units of TEvent::WheelDelta.
constexpr int WHEEL_DELTA = 120;

struct TEvent {
  TEventKind Kind = TEventKind::Command;
  unsigned Id = 0;  // command id (Command only)
  TPoint Point;     // client point (mouse messages)
  // MouseWheel only: whole notches times WHEEL_DELTA, positive when the wheel is turned away
  // from the user.
  int WheelDelta = 0;
};
