#pragma once

// The pick handshake: four flags that pace picking to rendering, and the events that change
// them. A mouse move picks only while PickReady is set, so every b picked by moving the
// mouse gets at least one painted batch before b changes again; and a paint shows nothing
// new while ParamChanged is set, unless a full repaint is pending. A paint asks ShouldDraw
// and changes nothing; the window reports the paint once it is delivered (Painted).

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

  // Whether a paint draws the image: after a completed batch, for a full repaint, and
  // whenever b has not changed since the last batch.
  bool ShouldDraw() const { return BatchDone || FullRepaint || !ParamChanged; }

  // A paint has been delivered. One that drew after a completed batch lets the next move
  // pick; one that drew ends a pending full repaint. One that drew nothing changes nothing.
  void Painted() {
    if (!ShouldDraw()) return;
    if (BatchDone) PickReady = true;
    BatchDone = false;
    FullRepaint = false;
  }
};
