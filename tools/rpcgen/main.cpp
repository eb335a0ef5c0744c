// rpcgen: the remote-call classes of one library from data/rpc_classes.tsv.
//
//   rpcgen <rpc_classes.tsv> <rpc_bindings.tsv> <unit> <out.h> <out.cpp>
//
// rpc_bindings.tsv names, per target class, the unit that builds its calls,
// the header that declares the target and, in an optional fourth column, the
// calls that are bound (comma-separated classes; all of the target's when the
// column is absent), for a target that is built in part. A unit's calls are
// the bound rows of the targets bound to it; the unit "unbound" takes every
// other row: those calls have their codec but no body, so a received one is
// logged and dropped. The header declares the classes on the RPCCall
// templates; the source registers them against their rows of the class table.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
  std::string name, cls, target, body, sides, args;
  bool clientMaySend = false;
};

std::vector<std::string> split(const std::string& s, char sep) {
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

[[noreturn]] void fail(const std::string& what) {
  std::cerr << "rpcgen: " << what << "\n";
  std::exit(1);
}

const std::set<std::string> kScalarForms = {"VarInt",  "UVarInt",       "Word",    "Bit",          "Float16",
                                            "Float16OfDouble", "Float32", "DoubleAsFloat", "PointXY"};

// The C++ wire form of one TSV form; a Ref to a class the unit cannot see, and
// every Resource, is checked by the class's registered name.
std::string wireForm(const std::string& form, const std::set<std::string>& visible, const std::string& where) {
  if (kScalarForms.count(form)) return "Wire::" + form;
  if ((form.rfind("Text<", 0) == 0 || form.rfind("Bytes<", 0) == 0) && form.back() == '>') return "Wire::" + form;
  if (form.rfind("Ref<", 0) == 0 && form.back() == '>') {
    const std::string cls = form.substr(4, form.size() - 5);
    if (cls == "QelBase" || visible.count(cls)) return "Wire::Ref<" + cls + ">";
    return "Wire::RefNamed<\"" + cls + "\">";
  }
  if (form.rfind("Resource<", 0) == 0 && form.back() == '>')
    return "Wire::Resource<\"" + form.substr(9, form.size() - 10) + "\">";
  fail(where + ": unknown wire form '" + form + "'");
}

std::string sidesOf(const Row& r, const std::string& where) {
  std::string s;
  if (r.sides == "SC") s = "RPC_RUNS_EVERYWHERE";
  else if (r.sides == "S") s = "RPC_RUNS_ON_SERVER";
  else if (r.sides == "C") s = "RPC_RUNS_ON_CLIENT";
  else fail(where + ": sides must be S, C or SC");
  if (r.clientMaySend) s += " | RPC_CLIENT_MAY_SEND";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) fail("usage: rpcgen <rpc_classes.tsv> <rpc_bindings.tsv> <unit> <out.h> <out.cpp>");
  const std::string unit = argv[3];

  struct Binding {
    std::string unit, header;
    std::set<std::string> calls;  // empty: every call of the target
  };
  std::map<std::string, Binding> bindings;
  {
    std::ifstream in(argv[2]);
    if (!in) fail(std::string("cannot read ") + argv[2]);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      const auto f = split(line, '\t');
      if (f.size() != 3 && f.size() != 4) fail("bindings: three or four columns expected: " + line);
      Binding b{f[1], f[2], {}};
      if (f.size() == 4) {
        for (const std::string& c : split(f[3], ','))
          if (!c.empty()) b.calls.insert(c);
        if (b.calls.empty()) fail("bindings: an empty list of calls: " + line);
      }
      bindings[f[0]] = b;
    }
  }

  std::vector<Row> rows;
  {
    std::ifstream in(argv[1]);
    if (!in) fail(std::string("cannot read ") + argv[1]);
    std::string line;
    std::getline(in, line);
    std::set<std::string> names, classes;
    int n = 1;
    while (std::getline(in, line)) {
      ++n;
      if (line.empty()) continue;
      const auto f = split(line, '\t');
      const std::string where = std::string(argv[1]) + ":" + std::to_string(n);
      if (f.size() != 7) fail(where + ": seven columns expected");
      Row r{f[0], f[1], f[2], f[3], f[4], f[6]};
      if (f[5] != "0" && f[5] != "1") fail(where + ": client_may_send must be 0 or 1");
      r.clientMaySend = f[5] == "1";
      if (!names.insert(r.name).second) fail(where + ": registered name twice: " + r.name);
      if (!classes.insert(r.cls).second) fail(where + ": class twice: " + r.cls);
      rows.push_back(r);
    }
  }

  std::set<std::string> visible;
  std::vector<std::string> headers;
  for (const auto& [target, b] : bindings)
    if (b.unit == unit) {
      visible.insert(target);
      headers.push_back(b.header);
    }
  // Every call a binding lists must be a row of that target.
  for (const auto& [target, b] : bindings)
    for (const std::string& c : b.calls) {
      bool found = false;
      for (const Row& r : rows) found = found || (r.cls == c && r.target == target);
      if (!found) fail("bindings: " + c + " is no call of " + target);
    }

  std::ostringstream h, cpp;
  h << "#pragma once\n// Generated by rpcgen from data/rpc_classes.tsv; do not edit.\n\n";
  h << "#include \"object/RPCCall.h\"\n\n";
  cpp << "// Generated by rpcgen from data/rpc_classes.tsv; do not edit.\n";
  int count = 0;
  for (const Row& r : rows) {
    const auto b = bindings.find(r.target);
    const bool bound = b != bindings.end() && (b->second.calls.empty() || b->second.calls.count(r.cls));
    if (unit == "unbound" ? bound : (!bound || b->second.unit != unit)) continue;
    const std::string where = r.cls;
    std::string forms;
    if (r.args == "?") {
      forms = ", Wire::Unknown";
    } else if (!r.args.empty()) {
      for (const std::string& a : split(r.args, ',')) forms += ", " + wireForm(a, visible, where);
    }
    if (unit == "unbound") {
      h << "QEL_RPC_UNBOUND(" << r.cls << ", \"" << r.target << "\", " << sidesOf(r, where) << forms << ");\n";
    } else if (r.body.size() > 2 && r.body.substr(r.body.size() - 2) == "()") {
      h << "QEL_RPC_FUNCTION(" << r.cls << ", " << r.target << ", " << r.body.substr(0, r.body.size() - 2) << ", "
        << sidesOf(r, where) << forms << ");\n";
    } else {
      h << "QEL_RPC(" << r.cls << ", " << r.target << ", " << r.body << ", " << sidesOf(r, where) << forms << ");\n";
    }
    cpp << "QEL_REGISTER_RPC(" << r.cls << ");\n";
    ++count;
  }
  std::string cppText = cpp.str();
  {
    // The targets' headers come first: each includes the generated header after its class.
    std::string includes;
    for (const std::string& header : headers) includes += "#include \"" + header + "\"\n";
    includes += "#include \"" + std::string(argv[4]).substr(std::string(argv[4]).rfind('/') + 1) + "\"\n";
    cppText.insert(cppText.find('\n') + 1, "\n" + includes + "\n");
  }
  // Writes a file only when it changes, so that an unchanged table rebuilds nothing.
  auto writeIfChanged = [](const char* path, const std::string& text) {
    std::ifstream old(path, std::ios::binary);
    std::ostringstream was;
    was << old.rdbuf();
    if (old && was.str() == text) return;
    std::ofstream out(path, std::ios::binary);
    if (!out) fail(std::string("cannot write ") + path);
    out << text;
  };
  writeIfChanged(argv[4], h.str());
  writeIfChanged(argv[5], cppText);
  std::printf("rpcgen: %d calls for %s\n", count, unit.c_str());
  return 0;
}
