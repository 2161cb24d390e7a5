#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "xharness/child_process.h"
#include "xharness/x_session.h"

namespace xharness {

// The base of the end-to-end fixtures: a connection to the test display, programs that stay on
// screen until the test is over, and a screenshot of the whole screen, named after the test,
// whenever a test fails. When the fixture ends, it waits until the window manager has let go of
// every window that appeared during the test: X reuses window ids across connections, and a new
// window must not meet the manager still holding an old one under its id.
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();
  ~ScreenTest() override;

  // Starts a program (see ChildProcess) that is stopped only after the failure screenshot.
  ChildProcess& Launch(const std::string& program, const std::vector<std::string>& args = {},
                       const ChildProcess::Environment& environment = {});

  void TearDown() override;

  XSession Session;

 private:
  std::vector<WindowId> ClientsBefore;
  std::vector<std::unique_ptr<ChildProcess>> Launched;
};

}  // namespace xharness
