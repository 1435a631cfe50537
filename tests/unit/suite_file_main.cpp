// The entry of the unit test programs, which hold every suite of one flavour.
//
//   vendrel_unit_tests --suite_file=<name>_test.cpp [gtest flags]
//
// runs exactly the tests defined in that source file, as a program of that suite alone would have;
// CTest runs each suite that way. A name that defines no test fails the run, so that a misspelt or
// emptied suite cannot pass as an empty one. An explicit filter (--gtest_filter or GTEST_FILTER)
// wins over --suite_file: a developer picks single tests with it, and gtest's own child processes
// are started with one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSuiteFileFlag = "--suite_file=";
constexpr std::string_view kFilterFlag = "--gtest_filter=";

std::string_view FileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A gtest filter for the tests defined in the file named `file`: "Suite.*" for a test suite
// that lies wholly in it, single test names for a suite that other files share. Empty when the
// file defines no test.
std::string FilterForFile(std::string_view file) {
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  std::string filter;
  const auto add = [&filter](const std::string& pattern) {
    if (!filter.empty()) filter += ':';
    filter += pattern;
  };
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    std::vector<std::string> ours;
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& info = *suite.GetTestInfo(t);
      if (FileName(info.file()) == file) ours.push_back(std::string(suite.name()) + "." + info.name());
    }
    if (ours.empty()) continue;
    if (static_cast<int>(ours.size()) == suite.total_test_count()) {
      add(std::string(suite.name()) + ".*");
    } else {
      for (const std::string& name : ours) add(name);
    }
  }
  return filter;
}

}  // namespace

int main(int argc, char** argv) {
  std::string suite_file;
  bool explicit_filter = std::getenv("GTEST_FILTER") != nullptr;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (i > 0 && arg.substr(0, kSuiteFileFlag.size()) == kSuiteFileFlag) {
      suite_file = arg.substr(kSuiteFileFlag.size());
      continue;
    }
    if (arg.substr(0, kFilterFlag.size()) == kFilterFlag) explicit_filter = true;
    args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  testing::InitGoogleTest(&count, args.data());

  if (!suite_file.empty() && !explicit_filter) {
    const std::string filter = FilterForFile(suite_file);
    if (filter.empty()) {
      std::fprintf(stderr, "%s defines no test in this program\n", suite_file.c_str());
      return 1;
    }
    GTEST_FLAG_SET(filter, filter);
  }
  return RUN_ALL_TESTS();
}
