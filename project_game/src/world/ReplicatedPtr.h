#pragma once
// The owner of one replicated object until it is handed on: the object goes
// by its release, as every object of a role does (a registered one on every
// machine), never by a plain delete.

#include <memory>

#include "object/QelBase.h"

struct ReleaseObject {
  void operator()(QelBase* object) const { object->release(); }
};

template <class T>
using ReplicatedPtr = std::unique_ptr<T, ReleaseObject>;
