#include "engine/QelProcessEntry.h"

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "plat/System.h"

QelProcessEntry::QelProcessEntry() = default;

QelProcessEntry* QelProcessEntry::findByProcessId(int64_t pid) {
  if (th32ProcessID == pid) return this;
  for (BasicLink* child = pFirstChild; child; child = child->pNext)
    if (QelProcessEntry* found = static_cast<QelProcessEntry*>(child)->findByProcessId(pid)) return found;
  return nullptr;
}

void QelProcessEntry::dump(const UString& indent) {
  if (Logger* logger = Logger::current())
    logger->log(u"%s(): %s", u"QelProcessEntry::dump", formatString(u"%s%s %s", indent, u"|_", szExeFile));
  const UString childIndent = indent + (pNext ? u"| " : u"  ");
  for (BasicLink* child = pFirstChild; child; child = child->pNext)
    static_cast<QelProcessEntry*>(child)->dump(childIndent);
}

QelProcessEntry* QelProcessEntry::buildTree(const std::vector<plat::ProcessRecord>& processes) {
  auto* root = new QelProcessEntry();
  for (const plat::ProcessRecord& record : processes) {
    auto* entry = new QelProcessEntry();
    entry->th32ProcessID = record.pid;
    entry->th32ParentProcessID = record.parentPid;
    entry->szExeFile = fromUtf8(reinterpret_cast<const uint8_t*>(record.name.data()), record.name.size());
    // The top-level entries that this process started come under it.
    for (BasicLink* child = root->pFirstChild; child;) {
      BasicLink* next = child->pNext;
      auto* top = static_cast<QelProcessEntry*>(child);
      if (top->th32ParentProcessID == entry->th32ProcessID) {
        root->removeChild(top);
        entry->addChild(top);
      }
      child = next;
    }
    // The entry and the subtree it just took are outside the tree while the
    // parent is looked for, so a parent within its own subtree is never found
    // and no cycle can form.
    QelProcessEntry* parent = root->findByProcessId(entry->th32ParentProcessID);
    (parent ? parent : root)->addChild(entry);
  }
  return root;
}
