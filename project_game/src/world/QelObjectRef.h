#pragma once
// A list entry that refers to another object without owning it: a tracked
// link that reads null once the target is destroyed. Lists of such entries
// keep spawned objects and the navigable widgets of a menu.

#include "object/QelBase.h"
#include "object/TargetLink.h"

class QelObjectRef : public QelBase {
 public:
  explicit QelObjectRef(QelBase* target = nullptr);

  // The target, or nullptr once it has gone.
  QelBase* get() const { return link.get(); }

  TargetLink link;
};
