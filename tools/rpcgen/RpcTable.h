#pragma once
// The rows of the remote-call table (data/rpc_classes.tsv), read the same way
// by rpcgen and by the test that checks the generated classes against them.

#include <istream>
#include <set>
#include <string>
#include <vector>

struct RpcRow {
  std::string name, cls, target, body, sides, args;
  bool clientMaySend = false;
};

// Splits at sep outside angle brackets, so that "Ref<A>,Text<16>" gives two forms.
inline std::vector<std::string> splitTopLevel(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (char c : s) {
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (c == sep && depth == 0) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Reads every row after the heading line. The first fault (column count, a
// client flag other than 0 or 1, a registered name or class given twice) is
// put into error as "FILE:LINE: what" and ends the reading with false.
inline bool readRpcRows(std::istream& in, const std::string& fileName, std::vector<RpcRow>& rows,
                        std::string& error) {
  std::string line;
  std::getline(in, line);
  std::set<std::string> names, classes;
  int n = 1;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty()) continue;
    const auto f = splitTopLevel(line, '\t');
    const std::string where = fileName + ":" + std::to_string(n);
    if (f.size() != 7) {
      error = where + ": seven columns expected";
      return false;
    }
    if (f[5] != "0" && f[5] != "1") {
      error = where + ": client_may_send must be 0 or 1";
      return false;
    }
    RpcRow r{f[0], f[1], f[2], f[3], f[4], f[6], f[5] == "1"};
    if (!names.insert(r.name).second) {
      error = where + ": registered name twice: " + r.name;
      return false;
    }
    if (!classes.insert(r.cls).second) {
      error = where + ": class twice: " + r.cls;
      return false;
    }
    rows.push_back(r);
  }
  return true;
}
