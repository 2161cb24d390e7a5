#pragma once

#include <gtest/gtest.h>

#include "xharness/x_session.h"

namespace xharness {

// The base of the end-to-end fixtures: a connection to the test display, and a screenshot of the
// whole screen, named after the test, whenever a test fails.
class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override;

  XSession Session;
};

}  // namespace xharness
