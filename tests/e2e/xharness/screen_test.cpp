#include "xharness/screen_test.h"

#include <exception>
#include <string>

namespace xharness {

void ScreenTest::TearDown() {
  if (!HasFailure()) return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  try {
    const std::string path =
        Session.SaveScreenshot(std::string("quindel-e2e-") + test->test_suite_name() + "." +
                               test->name() + "-failed");
    RecordProperty("screenshot", path);
    std::cerr << "screen at the failure: " << path << "\n";
  } catch (const std::exception& error) {
    std::cerr << "no screenshot of the failure: " << error.what() << "\n";
  }
}

}  // namespace xharness
