// What the tests that work on files share: a scratch folder of a test's own, made fresh under
// the temporary folder and removed with all it holds afterwards, and whole files written and
// read back byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A new, empty folder NAME-XXXXXX under the temporary folder; an empty path when none can be
// made.
inline std::filesystem::path MakeScratchFolder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// The file's bytes, as a string or as another container of bytes; none when it cannot be read.
template <class Bytes = std::string>
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Each test in a fresh folder of its own, folder_, named after its suite and removed after it.
class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeScratchFolder(::testing::UnitTest::GetInstance()->current_test_suite()->name());
    ASSERT_FALSE(folder_.empty()) << "no scratch folder";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};
