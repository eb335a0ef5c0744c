#pragma once
// Engine state that the object model reads and that belongs to services which
// are built later: the engine's event dispatcher, the network role and the
// screen class. Each is empty until its owner fills it in.

#include "core/UString.h"

class ClassInfo;
class EventDispatcher;
class NetRole;
class QelBase;

struct EngineHooks {
  // The network role current while a role ticks; none outside a session.
  static NetRole* currentRole;
  // Deletes a registered object on every machine through the role: called by
  // QelBase::release while a role exists, for an object with a valid UID.
  using DeleteObjectFunction = void (*)(NetRole* role, QelBase* object);
  static DeleteObjectFunction deleteRegisteredObject;
  // Put into the events that links send.
  static EventDispatcher* eventDispatcher;
  // The class-info of the screen class, which QelBase::findContext looks for
  // (Context's, fixed at compile time).
  static const ClassInfo* contextClass;
  // The resource manager's view of named resources: the name an object is
  // registered under (empty for an object that is no resource), and the object
  // registered under a name (nullptr when none is, never a fatal error). The
  // engine object points them at its resource manager; while unset, no object
  // is a resource.
  using ResourceNameFunction = UString (*)(const QelBase* object);
  static ResourceNameFunction resourceNameOf;
  using FindResourceFunction = QelBase* (*)(const UString& name);
  static FindResourceFunction findResource;
};

#define THEROLE (::EngineHooks::currentRole)
