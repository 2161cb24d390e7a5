#pragma once

// What a window asks of the application it runs in: the resources its templates are looked up
// in and the application's message box. TApplication is the one there is; windows reach it
// through this, so that they need not know the application and its main window.

#include "constants.h"

class TWindow;
struct TResourceSet;

class TAppContext {
 public:
  TAppContext(const TAppContext&) = delete;
  TAppContext& operator=(const TAppContext&) = delete;

  virtual const TResourceSet& GetResources() const = 0;
  // A modal message box owned by owner's top-level window (or by none); a detail, if any, is
  // shown as a line of its own below the text.
  virtual int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type,
                         const char* detail) = 0;

  // The application running now, or null.
  static TAppContext* Current();

 protected:
  // The newest context is the current one, until it goes.
  TAppContext();
  virtual ~TAppContext();
};
