#include "net/NetRoleSync.h"

#include "base/Format.h"
#include "net/NetRole.h"
#include "object/EngineHooks.h"
#include "object/PropertyInt.h"

QEL_REGISTER_CLASS(NetRoleSync, QelBase, QEL_FACTORY(NetRoleSync));

namespace {
// What the counter property binds to while there is no role.
int32_t g_noCounter = 0;
} // namespace

void NetRoleSync::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  int32_t* counter = THEROLE ? &THEROLE->nextObjectUID : &g_noCounter;
  container.add(new PropertyInt(u"THEROLE->nextObjectUID", PROPERTY_UNSIGNED, counter));
}

void NetRoleSync::start() {}
void NetRoleSync::server_playerConnected(PeerLink*) {}
void NetRoleSync::server_playerDisconnected(PeerLink*) {}

void NetRoleSync::deleteObject(QelBase* o) { RPC_NetRoleSync_deleteObject::call(this, o); }

namespace {
// Why a peer may not delete the object, or nothing when it may.
UString whyNotDeletable(const NetRoleSync& root, const QelBase* o) {
  if (!o) return u"deletion of no object";
  for (const QelBase* a = &root; a; a = a->getParent())
    if (a == o) return u"deletion of the root or above it";
  if (!QelBase::isDeletableByPeer(*o)) return formatString(u"deletion of a %s that the session holds", o->getClass()->name);
  return UString();
}
} // namespace

bool NetRoleSync::acceptsCall(const RPC& call, UString& why) const {
  if (const auto* deletion = dynamic_cast<const RPC_NetRoleSync_deleteObject*>(&call)) {
    why = whyNotDeletable(*this, std::get<0>(deletion->args));
    return why.empty();
  }
  return QelBase::acceptsCall(call, why);
}

bool NetRoleSync::allowsPeerDeletion(const QelBase& part) const { return &part != this; }

void NetRoleSync::local_deleteObject(QelBase* o) {
  bool bAcceptable = o != nullptr;
  for (const QelBase* a = this; a && bAcceptable; a = a->getParent()) bAcceptable = a != o;
  // While a peer's payload is carried out, the calls it brings about may not
  // delete what a peer may not delete either.
  if (bAcceptable && THEROLE && THEROLE->getCallSender() && !isDeletableByPeer(*o)) {
    THEROLE->rejectCall(whyNotDeletable(*this, o));
    return;
  }
  if (!bAcceptable) {
    if (THEROLE) THEROLE->rejectCall(u"deletion of no object, of the root or above it");
    return;
  }
  if (THEROLE && o->isValidUID()) THEROLE->unregisterObject(o);
  o->objectUID = -1;
  delete o;
}

void NetRoleSync::sendNetRandomSeed(uint32_t seed) { RPC_NetRandom_seed::call(this, seed); }

void NetRoleSync::local_seedNetRandom(uint32_t seed) {
  if (THEROLE) THEROLE->netRandom.seed(seed);
}
