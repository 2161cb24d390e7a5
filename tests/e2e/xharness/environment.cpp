/*
 * Reads the harness's settings from environment variables, treating an empty value like an unset
 * one.
 */
#include "xharness/environment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace xharness {

std::string ArtifactDirectory() {
  const char* value = std::getenv("QUINDEL_E2E_ARTIFACTS");
  std::string directory = value != nullptr && *value != '\0' ? value : "/tmp";
  // An existing directory is not an error here; a failure to create one throws
  // std::filesystem::filesystem_error.
  std::filesystem::create_directories(directory);
  return directory;
}

std::string RequiredEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    throw std::runtime_error(std::string("environment variable ") + name + " is not set");
  }
  return value;
}

}  // namespace xharness
