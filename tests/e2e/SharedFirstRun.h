#pragma once
// The first run flown once per CTest run for the tests that start from it.
// CTest names a folder in ZK5_FIRST_RUN for the setup test and for the tests
// that require its fixture: the setup test flies the first run into the
// folder's home/ and then writes result, the run's ProcessResult; result
// written (last, by a rename) marks the folder complete. A test that starts
// from the first run copies home/ into its own home and takes the result from
// there; without the variable or a complete folder it flies its own.
// On the fixed step the first run writes the same bytes into any home (every
// clock reads the fixed one, the wall clock behind the log's date and the
// screenshots' names too) but for the log's line naming the log file, which
// the copy makes the copy's.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "plat/Process.h"

namespace e2e {

struct SharedFirstRun {
  static constexpr const char* kVariable = "ZK5_FIRST_RUN";

  // The folder CTest named; "" when the test program runs by hand.
  static std::string folder() {
    const char* value = std::getenv(kVariable);
    return value ? value : "";
  }
  static std::string home(const std::string& folder) { return folder + "/home"; }
  // The program's data folder in a run whose XDG_DATA_HOME is `home`.
  static std::string dataFolder(const std::string& home) { return home + "/Kolvenor studios/ZK5/5.00vkr/"; }

  // Starts the folder afresh: an earlier run's home and result go, and
  // nothing else that the folder may hold.
  static void clear(const std::string& folder) {
    for (const char* name : {"/result", "/result.tmp", "/home"}) std::filesystem::remove_all(folder + name);
    std::filesystem::create_directories(home(folder));
  }

  // Marks the folder complete with the run's result: the flags and numbers on
  // the first line, the standard error output after it, as it was.
  static void complete(const std::string& folder, const plat::ProcessResult& result) {
    const std::string temporary = folder + "/result.tmp";
    {
      std::ofstream out(temporary, std::ios::binary);
      out << result.started << ' ' << result.exited << ' ' << result.exitStatus << ' ' << result.signal << '\n'
          << result.errorOutput;
    }
    std::filesystem::rename(temporary, folder + "/result");
  }

  // The complete folder's home copied into `to` (an empty folder), with the
  // shared home's path in the log (its "Log file:" line) made `to`'s, as the
  // program writes it in a run there; the recorded result. Nothing when the
  // folder is not complete.
  static std::optional<plat::ProcessResult> copyInto(const std::string& folder, const std::string& to) {
    std::ifstream in(folder + "/result", std::ios::binary);
    plat::ProcessResult result;
    if (!(in >> result.started >> result.exited >> result.exitStatus >> result.signal) || in.get() != '\n')
      return std::nullopt;
    result.errorOutput.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    namespace fs = std::filesystem;
    fs::copy(home(folder), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string log = dataFolder(to) + "ZK5.log";
    std::stringstream bytes;
    bytes << std::ifstream(log, std::ios::binary).rdbuf();
    std::string text = bytes.str();
    const std::string from = home(folder);
    size_t at = text.find(from);
    if (at == std::string::npos) return result;
    for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    std::ofstream(log, std::ios::binary | std::ios::trunc) << text;
    return result;
  }
};

} // namespace e2e
