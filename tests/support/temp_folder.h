#pragma once

// A fresh folder of the test's own under the test temporary folder, removed with what it holds
// when the object goes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

class TTempFolder {
 public:
  // `prefix` names the folder, so that one left by a crashed test says whose it was.
  explicit TTempFolder(const std::string& prefix) {
    std::string pattern = ::testing::TempDir() + prefix + "_XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    Path = pattern;
  }
  ~TTempFolder() { std::filesystem::remove_all(Path); }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  std::string File(const std::string& name) const { return Path + "/" + name; }
  // The names of the files in the folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path))
      names.push_back(entry.path().filename());
    return names;
  }

  std::string Path;
};
