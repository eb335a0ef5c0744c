#pragma once
// The root class of the program's objects: a node of the object tree with a
// state machine, a network identity, event handling with a delegate, the
// target end of weak links and an entry in the list of live objects.

#include <cstdint>

#include "base/UString.h"
#include "object/BasicLink.h"
#include "object/IncomingLinks.h"
#include "object/ObjectListEntry.h"
#include "object/QelMode.h"
#include "object/StateBase.h"

struct Event;
class Packet;
class PropertyContainer;
class RPC;

class QelBase : public BasicLink, public StateBase {
  QEL_DECLARE_CLASS(QelBase)

 public:
  QelBase();
  // Releases the children (last first), leaves the list of live objects, clears
  // the links that point here and detaches from the parent. Deleting an object
  // with a valid UID while a network role exists is fatal: use release.
  ~QelBase() override;
  // Deletes the object; a registered object goes through the network role
  // while one exists, so that it leaves every machine.
  void release() override;

  // The state machine's tick, then the children's ticks (hidden ones skipped,
  // dead ones released on the way).
  void tick(double time, double delta) override;
  // The children's ticks in order (the dead ones released): the second half
  // of tick, after the state's.
  void tickChildren(double time, double delta);
  // Renders the children (hidden ones skipped, dead ones released on the way).
  virtual void render();
  // The object under the mouse picked by the counter: hits count later children
  // before earlier ones and descendants before their ancestor; 0 is the first.
  virtual QelBase* findMouseInside(int32_t* counter);
  virtual bool isMouseInside();
  // The ancestors' view of a child's event, outermost first; true swallows it.
  virtual bool filterChildEvent(const Event& event);
  // The ancestors' view of a child's event after the child, nearest first.
  virtual bool afterChildEvent(const Event& event);
  // These three hand the event to the delegate; false without one.
  virtual bool onChildEvent(const Event& event);
  virtual bool onEvent(const Event& event);
  virtual bool onChildEventDone(const Event& event);
  // Called for every live object on each step of an engine mode change.
  virtual void onQELmodeChange(QelMode oldMode, QelMode newMode);
  // Called for every live object when the input mode changes.
  virtual void onInputModeChange();
  // Resource classes free data that was not used lately.
  virtual void purge();
  // Called for every live object after the graphics device was reset.
  virtual void onPresentationRestored();
  // The stored form, in both directions: the properties in the order of
  // addPropertiesTo, the debug marker in persistent packets, then the child
  // list. Reading appends the children read; a child that already has a parent,
  // or that is this object or one of its ancestors, makes the packet malformed
  // (its error state) and is not appended. For an object read as a sub-object
  // the same holds for its owner (and the owner's owners) and their ancestors.
  virtual void netSerialize(Packet& packet);
  // The stored form of a sub-object (PropertySubObject) of the object whose
  // stored form is being read or written now: its netSerialize, with that
  // object as its owner.
  static void serializeSubObject(Packet& packet, QelBase* subObject);
  // The replicated state: here only the child list, of the children with a
  // valid UID. Classes with state call this first, then do their own fields.
  virtual void netSerializeState(Packet& packet);
  // Hooks run after the object was created and filled from a packet.
  virtual void netPostReplicate();
  virtual void netPostReplicateLate();
  // Releases every child, last first.
  virtual void releaseChildren();
  // What the object takes of a peer's remote call aimed at it, as it is now:
  // false refuses the call, which then is not run, with why saying what is
  // wrong. Each class names here the calls whose arguments would break what
  // it keeps (an object it needs, a number its tables are indexed by); the
  // base refuses the removal of a child, or a release of its children, that
  // a peer may not delete (isDeletableByPeer), and takes every other call.
  virtual bool acceptsCall(const RPC& call, UString& why) const;
  // Whether a peer's call may delete part, an object of this object's subtree
  // or this object itself, or take it out of its place: false for what the
  // class holds by its structure, through pointers that do not follow the
  // part's deletion or where it is. The base allows every part.
  virtual bool allowsPeerDeletion(const QelBase& part) const;
  // True when a peer's call may delete the object or take it out of its
  // place: neither the object nor any of its descendants is held by the
  // structure of itself or of one of its ancestors.
  static bool isDeletableByPeer(const QelBase& o);

  // The tree operations, reachable as remote calls.
  virtual QelBase* addChild(QelBase* child);
  virtual void removeChild(QelBase* child);
  using BasicLink::addChild;
  using BasicLink::removeChild;

  // The state machine's change: with delay 0 at once on every machine (nothing
  // when stateGoto is the state already); with another delay the server (or a
  // machine without a role) schedules it, a negative delay changing at once,
  // while a client only records stateGoto and learns the change from the server.
  void local_gotoState(int32_t newState, double delay);
  // The senders of QelBase's remote calls: each builds the call, sends it when
  // the rules say so and runs it here. The delay of gotoState goes through
  // single precision and travels as a 16-bit float.
  void gotoState(int32_t newState, double delay);
  void sendAddChild(QelBase* child);
  void sendRemoveChild(QelBase* child);
  void sendReleaseChildren();
  void sendNetPostReplicate();
  void sendNetPostReplicateLate();

  // Delivers an event to this object: the parent's filterChildEvent, then this
  // object's onEvent (unless input is disabled), then the parent's
  // afterChildEvent; each step that handles it ends the delivery. True when
  // some step handled it.
  bool deliverEvent(const Event& event);
  // Sends a linked-object-changed event to the owner of every link that points here.
  void notifyLinks();
  // The nearest screen among this object and its ancestors; fatal when there is none.
  QelBase* findContext();

  // objectUID (never serialised as a property), then the "StateBase" container.
  void addPropertiesTo(PropertyContainer& container) override;
  // A new container named after the class and the object's serial number,
  // filled by addPropertiesTo; the caller deletes it.
  PropertyContainer* buildPropertyContainer();

  bool isValidUID() const { return objectUID > 0; }
  QelBase* getParent() const { return static_cast<QelBase*>(pParent); }

  bool bVisible = true;
  bool bDecoration = false;
  bool bInputDisabled = false;
  bool bSkipSerialize = false;
  int32_t objectUID = -1;
  QelBase* pDelegate = nullptr;
  IncomingLinks incomingLinks;
  ObjectListEntry objectListEntry;
  // Names the object in texts (the inspector, descriptions) in place of its
  // address: 0x10000 or above, a new number for every object made (the count
  // starts again after 2^32 - 0x10000 objects).
  uint32_t objectSerial;

 protected:
  // For the nodes of property trees: a serial number drawn as for every
  // object, so that the numbers of the objects made later stay the same, but
  // no entry in the list of live objects. Those nodes belong to no world,
  // none of the list's walks has anything for them, and trees are built and
  // dropped many times over.
  struct OutsideLiveList {};
  explicit QelBase(OutsideLiveList);

 private:
  // The has-children bit, the child references and the null reference. Writing
  // the state leaves out the children without a valid UID; writing the stored
  // form those marked bSkipSerialize and, in network packets, those without one.
  void serializeChildList(Packet& packet, bool bStateOnly);
  // netSerialize's work, inside the frame that names this object's owners.
  void serializeStoredForm(Packet& packet);
};
