#pragma once

// A window class's response table: entries in table order, each naming the message it
// answers and the member that handles it. A window's Dispatch searches its own table and
// then its base's.

#include <initializer_list>
#include <vector>

#include "event.h"

template <class T>
class TResponseTable {
 public:
  using TCommandHandler = void (T::*)();
  using TCommandIdHandler = void (T::*)(unsigned id);
  using TMouseHandler = void (T::*)(const TPoint& point);
  using TMouseWheelHandler = void (T::*)(int zDelta, const TPoint& point);

  struct TEntry {
    TEventKind Kind;
    unsigned Id = 0;
    TCommandHandler Command = nullptr;
    TCommandIdHandler CommandWithId = nullptr;
    TMouseHandler Mouse = nullptr;
    TMouseWheelHandler MouseWheel = nullptr;
  };

  TResponseTable(std::initializer_list<TEntry> entries) : Entries(entries) {}

  // A command id answered by a handler without arguments.
  static TEntry Command(unsigned id, TCommandHandler h) { return {TEventKind::Command, id, h}; }
  // A command id answered by a handler that receives the id.
  static TEntry CommandWithId(unsigned id, TCommandIdHandler h) {
    return {TEventKind::Command, id, nullptr, h};
  }
  // A mouse message answered by a handler that receives the client point.
  static TEntry Mouse(TEventKind kind, TMouseHandler h) { return {kind, 0, nullptr, nullptr, h}; }
  // The mouse wheel, answered by a handler that receives the wheel's delta (whole notches of
  // WHEEL_DELTA) and the client point under the pointer.
  static TEntry MouseWheel(TMouseWheelHandler h) {
    return {TEventKind::MouseWheel, 0, nullptr, nullptr, nullptr, h};
  }

  // Calls the first matching entry's handler; false when the table has none.
  bool Dispatch(T& window, const TEvent& ev) const {
    for (const TEntry& e : Entries) {
      if (e.Kind != ev.Kind) continue;
      if (ev.Kind == TEventKind::Command) {
        if (e.Id != ev.Id) continue;
        if (e.Command) (window.*e.Command)();
        if (e.CommandWithId) (window.*e.CommandWithId)(ev.Id);
      } else if (ev.Kind == TEventKind::MouseWheel) {
        (window.*e.MouseWheel)(ev.WheelDelta, ev.Point);
      } else {
        (window.*e.Mouse)(ev.Point);
      }
      return true;
    }
    return false;
  }

 private:
  std::vector<TEntry> Entries;
};
