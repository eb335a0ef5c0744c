/*
 * Turns the build's ZK5_TESTS_FOLDER macro into a path on each call.
 */
#include "support/TestsFolder.h"

namespace zk5test {

std::filesystem::path testsFolder() { return std::filesystem::path(ZK5_TESTS_FOLDER); }

}  // namespace zk5test
