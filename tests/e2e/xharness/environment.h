#pragma once

#include <string>

namespace xharness {

// Where screenshots go: $QUINDEL_E2E_ARTIFACTS, or /tmp when it is unset or empty. Created if
// missing.
std::string ArtifactDirectory();

// The value of an environment variable; throws std::runtime_error naming it when unset or empty,
// e.g. for QUINDEL_BINARY, which CTest sets to the built program.
std::string RequiredEnvironment(const char* name);

}  // namespace xharness
