#pragma once

// The end-to-end harness: programs started by the test, the X screen as a user sees it (windows,
// pixels), and real input through the X server.
#include "xharness/child_process.h"
#include "xharness/environment.h"
#include "xharness/rect.h"
#include "xharness/screen_image.h"
#include "xharness/screen_test.h"
#include "xharness/wait.h"
#include "xharness/x_session.h"
