#pragma once
// A weak reference to an object. While set, the link is a child of its target's
// incoming links; when the target dies the link is cleared and its owner gets a
// link-cleared event.

#include "object/BasicLink.h"

class QelBase;

class TargetLink : public BasicLink {
 public:
  explicit TargetLink(QelBase* owner = nullptr, QelBase* target = nullptr);
  // Clears the link (with the link-cleared event when it was set).
  ~TargetLink() override;

  // Points the link at another object, or clears it with nullptr. Only clearing
  // a set link sends an event; setting the same target again moves the link to
  // the end of the target's list.
  void set(QelBase* target);
  QelBase* get() const { return pTarget; }

  QelBase* pTarget = nullptr;
  QelBase* pOwner = nullptr;  // receives the link's events; none clears silently
};
