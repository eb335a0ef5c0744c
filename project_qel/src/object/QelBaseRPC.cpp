/*
 * Runs the bodies of the child and state calls. The two child calls check the tree first and leave
 * it unchanged when refuse returns.
 */
#include "object/QelBaseRPC.h"

#include "base/ErrorManager.h"
#include "object/ReplicationRole.h"

namespace {
// A call from a peer makes its payload corrupt; the program's own call is a fault.
void refuse(const char16_t* reason) {
  if (::ReplicationRole::current) ::ReplicationRole::current->rejectCall(reason);
  else QEL_FATAL(u"Call refused: %s", reason);
}
} // namespace

void local_QelBase_addChild(QelBase* target, QelBase* child) {
  bool bAcceptable = child && !child->pParent;
  // Climbs from the target to the root: adopting a child met on the way would close the parent
  // chain into a cycle.
  for (const QelBase* a = target; a && bAcceptable; a = a->getParent()) bAcceptable = a != child;
  if (!bAcceptable) return refuse(u"no child, a child with a parent, or the target or one of its ancestors");
  target->addChild(child);
}

void local_QelBase_removeChild(QelBase* target, QelBase* child) {
  if (!child || child->pParent != target) return refuse(u"removal of an object that is no child of the target");
  target->removeChild(child);
}

// Leaves stateGoto and stateLeft as they are, unlike local_gotoState.
void local_QelBase_setState(QelBase* target, int32_t state) {
  target->state = state;
  target->timeInState = 0.0;
}
