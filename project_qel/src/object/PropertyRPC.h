#pragma once
// The remote call of class T on a target, owned by the property: it runs on
// server and clients and may not be sent by a client; its arguments become
// unnamed child properties bound to the call's own fields. Reports the
// class-info of PropertyRPCBase.

#include <cstdint>

#include "object/PropertyRPCBase.h"
#include "object/RPC.h"

template <class T>
class PropertyRPC : public PropertyRPCBase {
 public:
  PropertyRPC(PropertyName name, uint32_t flags, QelBase* target) : PropertyRPCBase(std::move(name), flags) {
    rpc.bRunsOnServer = true;
    rpc.bRunsOnClient = true;
    rpc.bClientMaySend = false;
    rpc.target = target;
    rpc.bSavedExecutesOnServer = false;
    rpc.bSavedExecutesOnClient = false;
    rpc.describe(*this);
  }

  RPC* getRPC() override { return &rpc; }

  T rpc;
};
