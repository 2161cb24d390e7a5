#pragma once

// The pick handshake: four flags that pace picking to rendering, and the events that change
// them. A mouse move picks only while PickReady is set, so every b picked by moving the
// mouse gets at least one painted batch before b changes again; and a paint shows nothing
// new while ParamChanged is set, unless a full repaint is pending.

struct TPickHandshake {
  // A mouse move over the parameter pane may pick a new b.
  bool PickReady = false;
  // A batch has completed since the last pick and no paint has seen it yet.
  bool BatchDone = false;
  // b has changed and no batch has completed since.
  bool ParamChanged = true;
  // The next paint draws even while ParamChanged is set.
  bool FullRepaint = false;

  // A new b was picked.
  void Pick() {
    ParamChanged = true;
    PickReady = false;
    BatchDone = false;
  }

  // A batch has ended; true when it was the first for a new b, whose status line then
  // needs painting.
  bool EndBatch() {
    BatchDone = true;
    const bool first = ParamChanged;
    ParamChanged = false;
    return first;
  }

  // The whole image is to be drawn at the next paint, whatever ParamChanged says.
  void RequestFullRepaint() { FullRepaint = true; }

  // New pane sizes or colour mode rebuild the image, which the next paint shows in full.
  void Rebuilt() { ParamChanged = false; }

  // A paint: true when it is to draw the image. A paint after a completed batch lets the
  // next move pick, and draws.
  bool Paint() {
    if (BatchDone) {
      PickReady = true;
      BatchDone = false;
      FullRepaint = true;
    }
    if (!FullRepaint && ParamChanged) return false;
    FullRepaint = false;
    return true;
  }
};
