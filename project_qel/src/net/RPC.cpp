/*
 * Supplies the base call, with a target but no arguments or body, and runs any call through its
 * virtual execute.
 */
#include "net/RPC.h"

#include "core/EngineHooks.h"
#include "core/ErrorManager.h"
#include "net/Packet.h"

QEL_REGISTER_CLASS(RPC, RPC, QEL_FACTORY(RPC));

RPC::~RPC() = default;

void RPC::serialize(Packet& packet) { packet.doPointer2(&target); }

void RPC::describe(PropertyContainer&) {}

void RPC::execute() {}

void RPC::execute(RPC& call) {
  QEL_ASSERT(THEROLE==NULL);
  call.execute();
}
