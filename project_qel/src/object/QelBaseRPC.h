#pragma once
// The remote calls of QelBase itself: tree changes, the two post-replication
// hooks and the state machine. All run on server and clients and are sent by
// the server; QelBase's senders (gotoState, sendAddChild ...) make them.

#include <cstdint>

#include "object/QelBase.h"
#include "object/RPCCall.h"

// The bodies that are no single method of QelBase. Adding refuses no child,
// the target itself or one of its ancestors, and a child that has a parent
// already; removing refuses an object that is not the target's child.
void local_QelBase_addChild(QelBase* target, QelBase* child);
void local_QelBase_removeChild(QelBase* target, QelBase* child);
// state := the new state, timeInState := 0; onStateChange is not called.
void local_QelBase_setState(QelBase* target, int32_t state);

// The call classes, made from the table of remote calls.
#include "rpc/ObjectRPCTable.h"
