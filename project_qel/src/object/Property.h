#pragma once
// A property gives one member of an object a name, a type, a text form and a
// packet form. A class lists its members as properties in addPropertiesTo; the
// tree built from that list is the one description of the object's state that
// the program uses: its order is the order of the fields in packets and files,
// the inspector shows and edits it, and describe() prints it. A property never
// owns the member it is bound to, so a tree must not outlive the object that
// built it; deleting a property deletes its sub-properties (its children).
// A property is an object of no world: it draws a serial number as every
// object does, but it has no entry in the list of live objects.

#include <cstddef>
#include <cstdint>

#include "base/UString.h"
#include "object/PropertyName.h"
#include "object/QelBase.h"

// Flag bits, fixed at construction.
constexpr uint32_t PROPERTY_NONETWORK = 0x001;    // left out by containers; itself inert in network packets
constexpr uint32_t PROPERTY_NOSTORE = 0x002;      // left out by containers; itself inert in stored data
constexpr uint32_t PROPERTY_COMPACT = 0x004;      // floats and doubles travel as 16-bit floats
constexpr uint32_t PROPERTY_READONLY = 0x008;     // shown by the inspector, not editable
constexpr uint32_t PROPERTY_CONSTRUCTOR = 0x010;  // the class's constructing remote call
constexpr uint32_t PROPERTY_RESOURCE = 0x020;     // a pointer to a named resource, travels as its name
constexpr uint32_t PROPERTY_UNSIGNED = 0x040;     // an int travels as an unsigned varint
constexpr uint32_t PROPERTY_HIDDEN = 0x080;       // not shown by the inspector's panel
constexpr uint32_t PROPERTY_LINK = 0x100;         // a pointer to another object of the same document
constexpr uint32_t PROPERTY_ONLYWRITING = 0x200;  // serialised by containers only while writing
constexpr uint32_t PROPERTY_ONLYREADING = 0x400;  // serialised by containers only while reading

class Property : public QelBase {
  QEL_DECLARE_CLASS(Property)

 public:
  Property(PropertyName name, uint32_t flags);
  ~Property() override;

  // Properties take their memory from the thread's node pool while one is in
  // use (PropertyNodePool), else from the heap, and give it back there.
  static void* operator new(size_t size);
  static void operator delete(void* node, size_t size);

  // The property as an object: its sub-properties' netSerialize, unless its
  // flags keep it out of this kind of packet. Never the property's own value.
  void netSerialize(Packet& packet) override;
  // Writes or reads the bound value at the packet's cursor; the base has none.
  // A read that fails (the packet in its error state) leaves the member alone.
  virtual void netSerializeProperty(Packet& packet);
  // The value as text; the base has none.
  virtual UString toString();
  // Sets the value from a text; a text that does not convert changes nothing.
  virtual void fromString(const UString& text);
  // "name:value".
  virtual UString describe();

  // Releases every property below this one whose flags share a bit with mask.
  void releaseMatching(uint32_t mask);
  // The property marked PROPERTY_CONSTRUCTOR in this tree: a marked descendant
  // wins over a marked ancestor, and the last of marked siblings wins; nullptr
  // when there is none.
  Property* findConstructor();

  uint32_t flags;
  PropertyName name;

 protected:
  // True when the packet was read and delivered a value to store.
  static bool tookValue(const Packet& packet);
};
