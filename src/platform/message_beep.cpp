/*
 * Forwards the warning sound to the backend.
 */
#include "message_beep.h"

#include "backend.h"

void MessageBeep() {
  Backend().Beep();
}
