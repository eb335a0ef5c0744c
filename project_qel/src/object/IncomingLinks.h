#pragma once
// The weak links that point at one object, in the order in which they were set.
// Its children are TargetLinks only, added and removed by TargetLink::set.

#include "object/BasicLink.h"

class IncomingLinks : public BasicLink {
 public:
  IncomingLinks() = default;
  // Clears every link that still points here; each owner hears of it by a
  // link-cleared event, in the order in which the links were set.
  ~IncomingLinks() override {
    if (pFirstChild) clear();
  }

 private:
  void clear();
};
