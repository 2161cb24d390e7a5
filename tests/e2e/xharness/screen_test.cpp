/*
 * Ties launched programs and failure screenshots to the life of a test fixture. The constructor
 * notes which windows are already managed, TearDown takes the screenshot while the launched
 * programs still exist, and the destructor stops them and waits for their windows to leave the
 * client list.
 */
#include "xharness/screen_test.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

namespace xharness {

// Session is declared before ClientsBefore, so the connection is open when the list is read.
ScreenTest::ScreenTest() : ClientsBefore(Session.ClientList()) {}

ScreenTest::~ScreenTest() {
  // The derived fixture's own windows are gone by now; stop the programs, then let the window
  // manager catch up.
  Launched.clear();
  // Only windows missing from the initial list count, so clients that were there before the test
  // do not hold this up.
  const bool settled = WaitUntil([this] {
    for (WindowId window : Session.ClientList()) {
      if (std::find(ClientsBefore.begin(), ClientsBefore.end(), window) == ClientsBefore.end()) {
        return false;
      }
    }
    return true;
  });
  if (!settled) std::cerr << "xharness: windows of the test are still managed\n";
}

ChildProcess& ScreenTest::Launch(const std::string& program, const std::vector<std::string>& args,
                                 const ChildProcess::Environment& environment) {
  Launched.push_back(std::make_unique<ChildProcess>(program, args, environment));
  return *Launched.back();
}

void ScreenTest::TearDown() {
  if (!HasFailure()) return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // A screenshot that cannot be taken is only logged, so it does not hide the failure that led to
  // it.
  try {
    const std::string path = Session.SaveScreenshot(
        std::string("quindel-e2e-") + test->test_suite_name() + "." + test->name() + "-failed");
    RecordProperty("screenshot", path);
    std::cerr << "screen at the failure: " << path << "\n";
  } catch (const std::exception& error) {
    std::cerr << "no screenshot of the failure: " << error.what() << "\n";
  }
}

}  // namespace xharness
