#pragma once
// The tests' source folder (tests/ of the source tree), where the golden images
// and other checked-in fixtures lie. It is fixed at configure time rather than
// taken from __FILE__, so that a compiler cache that shortens source paths
// changes no test's view of where its files are.

#include <filesystem>
#include <string>
#include "support/TestsFolder.h"

namespace zk5test {

std::filesystem::path testsFolder();

// The golden-image folder of one area of the tests, e.g. "game".
inline std::string goldenFolderOf(const char* area) { return (testsFolder() / area / "golden").string(); }

}  // namespace zk5test
