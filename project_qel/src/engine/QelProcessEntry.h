#pragma once
// One process of the start-up report's process tree: its id, its parent's id
// and its executable's name. Entries form the tree through their child lists,
// a process's children being the processes it started; destroying an entry
// destroys its subtree.

#include <cstdint>
#include <vector>

#include "base/UString.h"
#include "object/QelBase.h"

namespace plat {
struct ProcessRecord;
}

class QelProcessEntry : public QelBase {
 public:
  // The size of the system's process record that an entry stands for.
  static constexpr uint32_t RECORD_SIZE = 556;

  // The record zeroed but for its size and its process id, -1.
  QelProcessEntry();

  // The first entry, depth first from this one, with that process id; null
  // when there is none.
  QelProcessEntry* findByProcessId(int64_t pid);
  // Logs "%s|_ %s" with the indent and the name, then the children with the
  // indent and "| " (a sibling follows) or two blanks (the last child).
  void dump(const UString& indent);

  // The tree of the listed processes under a root entry that is no process
  // (id -1, no name), in the listing's order: a process takes the top-level
  // entries that it started and goes under its parent, or on the top level
  // when its parent is not listed or lies within its own subtree (an id reused
  // during the scan makes no cycle). The caller deletes the root.
  static QelProcessEntry* buildTree(const std::vector<plat::ProcessRecord>& processes);

  uint32_t dwSize = RECORD_SIZE;
  int64_t th32ProcessID = -1;
  int64_t th32ParentProcessID = 0;
  UString szExeFile;
};
