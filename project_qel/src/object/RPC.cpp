/*
 * Routes remote calls: dispatch shows the call to a trace recorder if there is one, asks
 * executeRemotely whether to send it, then lets execute run the body if this side is among the
 * call's sides. The decisions rest on the role's two execution flags, which execute sets around a
 * body and executeRemotely reads for calls made inside it.
 */
#include "object/RPC.h"

#include <cstring>

#include "base/ClassTable.h"
#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "object/RPCCall.h"
#include "object/Packet.h"
#include "object/QelBase.h"
#include "object/ReplicationRole.h"
#include "object/RoleRecorder.h"

QEL_REGISTER_CLASS(RPC, RPC, QEL_FACTORY(RPC));

RPC::~RPC() = default;

void RPC::serialize(Packet& packet) { packet.doPointer2(&target); }

void RPC::describe(PropertyContainer&) {}

void RPC::execute() {}

bool RPC::isTargetValid() const { return target != nullptr; }

bool RPC::isAcceptable(UString& why) const {
  if (!isTargetValid()) {
    why = target ? formatString(u"a target of class %s", target->getClass()->name) : UString(u"no target");
    return false;
  }
  return target->acceptsCall(*this, why);
}

bool RPC::executeRemotely(RPC& call) {
  const ReplicationRole* role = ReplicationRole::current;
  if (!role) return false;
  const bool bServer = role->isServer();
  if (!call.bClientMaySend && !bServer && call.bRunsOnServer && !role->bExecutesOnServer) {
    QEL_FATAL(u"Can't call '%s::%s' client-side.", call.target ? call.target->getClass()->name : UString(u"NULL"),
              call.getClass()->name);
  }
  // Clients that run the enclosing body make its nested calls themselves. Inside a call with both
  // sides set, the server's bExecutesOnClient is true, so a nested call yields false here and is
  // not sent twice.
  if (bServer) return call.bRunsOnClient && !role->bExecutesOnClient;
  return call.bClientMaySend && call.bRunsOnServer && !role->bExecutesOnServer;
}

void RPC::execute(RPC& call) {
  ReplicationRole* role = ReplicationRole::current;
  if (!role) {
    call.execute();
    return;
  }
  if (role->isServer() ? !call.bRunsOnServer : !call.bRunsOnClient) return;
  // Kept in the call, not the role, so that each nested call restores the flags of its own caller.
  call.bSavedExecutesOnServer = role->bExecutesOnServer;
  call.bSavedExecutesOnClient = role->bExecutesOnClient;
  role->bExecutesOnServer = call.bRunsOnServer;
  role->bExecutesOnClient = call.bRunsOnClient;
  call.execute();
  role->bExecutesOnServer = call.bSavedExecutesOnServer;
  role->bExecutesOnClient = call.bSavedExecutesOnClient;
}

void RPC::dispatch(RPC& call) {
  if (ReplicationRole::current && ReplicationRole::current->traceRecorder) ReplicationRole::current->traceRecorder->onCall(call);
  // Sending comes before the body, so calls that the body makes reach sendRPC after this one.
  if (executeRemotely(call)) ReplicationRole::current->sendRPC(call);
  execute(call);
}

bool Wire::isOfClassNamed(const QelBase* object, const char* className) {
  const int32_t row = ClassTable::findByClassName(className);
  if (row < 0 || !object) return false;
  const char16_t* name = ClassTable::rows()[size_t(row)].name;
  // A root class can be its own parent, as RPC is registered above; the walk stops there instead
  // of looping.
  for (const ClassInfo* c = object->getClass(); c; c = c->parent == c ? nullptr : c->parent)
    if (c->name == name) return true;
  return false;
}

void logUnboundCall(const UString& callName, const char* targetClass) {
  QEL_LOG(u"Dropped call %s: its target class %s is not built.", callName,
          fromUtf8(reinterpret_cast<const uint8_t*>(targetClass), std::strlen(targetClass)));
}

// Writes v to a scratch packet and reads it back, which gives the value left after 16-bit
// rounding.
float Wire::float16Value(float v) {
  Packet packet(PACKET_NETWORK, 2);
  packet.doFloat16(&v);
  packet.rewindToRead();
  float out = 0.0f;
  packet.doFloat16(&out);
  return out;
}
