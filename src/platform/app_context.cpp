/*
 * Tracks the newest context in one process-wide pointer, which an older context's destructor
 * leaves alone.
 */
#include "app_context.h"

namespace {

TAppContext* CurrentContext = nullptr;

}  // namespace

TAppContext::TAppContext() {
  CurrentContext = this;
}

TAppContext::~TAppContext() {
  if (CurrentContext == this) CurrentContext = nullptr;
}

TAppContext* TAppContext::Current() {
  return CurrentContext;
}
