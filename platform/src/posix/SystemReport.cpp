// The machine's facts for the start-up report: kernel release, memory and
// the process list, from uname, sysinfo and /proc.

#include <dirent.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "plat/System.h"

namespace plat {

namespace {

// Reads the whole file; false when it cannot be opened.
bool readText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// The kB figure of a /proc/meminfo line "Name:   1234 kB", in bytes.
bool meminfoBytes(const std::string& text, const char* name, uint64_t& bytes) {
  const std::string key = std::string("\n") + name + ":";
  size_t at = ("\n" + text).find(key);
  if (at == std::string::npos) return false;
  at += key.size() - 1;  // the text has no leading newline
  const char* p = text.c_str() + at;
  char* end = nullptr;
  const unsigned long long kb = std::strtoull(p, &end, 10);
  if (end == p) return false;
  bytes = uint64_t(kb) * 1024u;
  return true;
}

} // namespace

void parseReleaseNumbers(const std::string& release, OsVersion& out) {
  uint32_t* parts[3] = {&out.major, &out.minor, &out.build};
  for (uint32_t* part : parts) *part = 0;
  size_t at = 0;
  for (uint32_t* part : parts) {
    if (at >= release.size() || !std::isdigit(static_cast<unsigned char>(release[at]))) break;
    uint64_t value = 0;
    while (at < release.size() && std::isdigit(static_cast<unsigned char>(release[at]))) {
      value = std::min<uint64_t>(value * 10 + uint64_t(release[at] - '0'), 0xFFFFFFFFu);
      ++at;
    }
    *part = uint32_t(value);
    if (at >= release.size() || release[at] != '.') break;
    ++at;
  }
}

bool osVersion(OsVersion& out) {
  out = OsVersion();
  utsname names{};
  if (uname(&names) != 0) return false;
  out.release = names.release;
  parseReleaseNumbers(out.release, out);
  return true;
}

bool parseCommitFigures(const std::string& meminfo, uint64_t& limit, uint64_t& unused) {
  uint64_t committed = 0;
  if (!meminfoBytes(meminfo, "CommitLimit", limit) || !meminfoBytes(meminfo, "Committed_AS", committed))
    return false;
  unused = committed < limit ? limit - committed : 0;
  return true;
}

bool memoryStatus(MemoryStatus& out) {
  out = MemoryStatus();
  struct sysinfo info{};
  if (sysinfo(&info) != 0) return false;
  const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
  out.totalPhys = uint64_t(info.totalram) * unit;
  out.availPhys = uint64_t(info.freeram + info.bufferram) * unit;
  out.availPhys = std::min(out.availPhys, out.totalPhys);
  out.totalPageFile = uint64_t(info.totalswap) * unit;
  out.availPageFile = uint64_t(info.freeswap) * unit;
  if (out.totalPhys > 0) out.load = uint32_t((out.totalPhys - out.availPhys) * 100 / out.totalPhys);
  std::string meminfo;
  if (!readText("/proc/meminfo", meminfo)) return false;
  return parseCommitFigures(meminfo, out.totalVirtual, out.availVirtual);
}

bool parseProcessStat(const std::string& text, ProcessRecord& out) {
  const size_t open = text.find('(');
  const size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  char* end = nullptr;
  const long long pid = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str()) return false;
  // After the name: a blank, the state letter, a blank, the parent's id.
  std::istringstream rest(text.substr(close + 1));
  std::string state;
  long long parent = -1;
  if (!(rest >> state >> parent)) return false;
  out.pid = pid;
  out.parentPid = parent;
  out.name = text.substr(open + 1, close - open - 1);
  // A process names itself: a control character in its name would break the
  // report's line in the log.
  for (char& c : out.name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return true;
}

bool listProcesses(std::vector<ProcessRecord>& out) {
  out.clear();
  DIR* dir = opendir("/proc");
  if (!dir) return false;
  std::vector<long long> pids;
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (!*name || !std::all_of(name, name + std::char_traits<char>::length(name),
                               [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
      continue;
    pids.push_back(std::atoll(name));
  }
  closedir(dir);
  std::sort(pids.begin(), pids.end());
  for (long long pid : pids) {
    std::string text;
    ProcessRecord record;
    // A process that ended since the folder was read has no stat any more.
    if (!readText("/proc/" + std::to_string(pid) + "/stat", text) || !parseProcessStat(text, record)) continue;
    out.push_back(record);
  }
  return true;
}

} // namespace plat
