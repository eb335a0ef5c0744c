#pragma once
// The list of live objects: every QelBase but a property (a node of a property
// tree) enters its entry when it is built and takes it out when it dies. The
// engine object owns the list in use; until one is installed a process-wide
// default list stands in.

#include <cstdint>

#include "object/ObjectListEntry.h"

class LiveObjectList {
 public:
  LiveObjectList() = default;
  // Stops being the current list; entries still in it are let go, so that
  // objects outliving the list can still be deleted safely.
  ~LiveObjectList();
  LiveObjectList(const LiveObjectList&) = delete;
  LiveObjectList& operator=(const LiveObjectList&) = delete;

  // The installed list, or the default one.
  static LiveObjectList* current();
  // Installs a list; nullptr goes back to the default one.
  static void setCurrent(LiveObjectList* list);

  // Appends an entry at the end (construction order).
  void append(ObjectListEntry* entry) { anchor.addChild(entry); }
  // Takes an entry out of whichever list holds it; nothing when it is in none.
  static void remove(ObjectListEntry* entry);
  int getCount() const { return anchor.getChildCount(); }
  // The live object with that serial number, or nullptr.
  QelBase* findBySerial(uint32_t serial) const;

  // The entries are the anchor's children; walk them with ChildIterator.
  ObjectListEntry anchor;
};
