#pragma once
// Engine state that the object model reads and that belongs to services which
// are built later: the engine's event dispatcher, the network role and the
// screen class. Each is empty until its owner fills it in.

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
  // The class-info of the screen class, which QelBase::findContext looks for.
  static const ClassInfo* contextClass;
};

#define THEROLE (::EngineHooks::currentRole)
