#include "net/NetRoleSync.h"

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

void NetRoleSync::local_deleteObject(QelBase* o) {
  bool bAcceptable = o != nullptr;
  for (const QelBase* a = this; a && bAcceptable; a = a->getParent()) bAcceptable = a != o;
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
