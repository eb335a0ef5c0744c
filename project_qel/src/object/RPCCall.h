#pragma once
// Remote-call classes without hand-written code: a call is declared by its
// class name, the class of its target, the body it runs, its sides and the wire
// forms of its arguments, in the order in which they travel:
//
//   // in the target's header (or one beside it):
//   QEL_RPC(RPC_Ship_setSpeed, Ship, local_setSpeed, RPC_RUNS_EVERYWHERE, Wire::Float16, Wire::Ref<Ship>);
//   // in a source file: the registration, bound to the class table's row
//   QEL_REGISTER_RPC(RPC_Ship_setSpeed);
//   // the sender:
//   void Ship::setSpeed(float speed, Ship* leader) { RPC_Ship_setSpeed::call(this, speed, leader); }
//
// The body is a method of the target class (QEL_RPC) or a function that takes
// the target first (QEL_RPC_FUNCTION). Each wire form names the value type the
// call holds, how it travels, how it is shown as an unnamed property and
// whether a value read from a peer is acceptable; further forms are structs
// with the same members. The scalar properties travel in the same forms.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/ErrorManager.h"
#include "base/StringUtils.h"
#include "base/UString.h"
#include "base/V3.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/QelBase.h"
#include "object/RPC.h"

// The sides of a call.
constexpr uint8_t RPC_RUNS_ON_SERVER = 1;
constexpr uint8_t RPC_RUNS_ON_CLIENT = 2;
constexpr uint8_t RPC_CLIENT_MAY_SEND = 4;
constexpr uint8_t RPC_RUNS_EVERYWHERE = RPC_RUNS_ON_SERVER | RPC_RUNS_ON_CLIENT;

namespace Wire {

// Adds the default property of a value type, where PropertyContainer has one.
template <class V>
void describeValue(PropertyContainer& container, V& value) {
  if constexpr (requires { container.addProperty(&value); }) container.addProperty(&value);
}

// A signed varint.
struct VarInt {
  using Value = int32_t;
  static void io(Packet& packet, Value& v) { packet.doVarInt(&v); }
};

// An unsigned varint (0 .. 2^31-1).
struct UVarInt {
  using Value = uint32_t;
  static void io(Packet& packet, Value& v) { packet.doUVarInt(&v); }
};

// A raw 32-bit word.
struct Word {
  using Value = uint32_t;
  static void io(Packet& packet, Value& v) { packet.doU32(&v); }
};

// One bit.
struct Bit {
  using Value = bool;
  static void io(Packet& packet, Value& v) { packet.doBoolean(&v); }
};

// The value that Packet::doFloat16 delivers to the reader for v.
float float16Value(float v);

// A float as a 16-bit float. A call that sends one runs with the value that
// the receivers get (sent), so that every side runs the same call.
struct Float16 {
  using Value = float;
  static void io(Packet& packet, Value& v) { packet.doFloat16(&v); }
  static void sent(Value& v) { v = float16Value(v); }
};

// A double that goes through single precision and travels as a 16-bit float:
// writing leaves the single-precision value, as the properties keep theirs; a
// call that sends one runs with the value that the receivers get (sent).
struct Float16OfDouble {
  using Value = double;
  static void io(Packet& packet, Value& v) {
    float f = float(v);
    if (packet.isWriting()) v = double(f);
    packet.doFloat16(&f);
    if (!packet.isWriting()) v = double(f);
  }
  static void sent(Value& v) { v = double(float16Value(float(v))); }
};

// A float as its four raw bytes.
struct Float32 {
  using Value = float;
  static void io(Packet& packet, Value& v) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    packet.doU32(&bits);
    v = std::bit_cast<float>(bits);
  }
};

// A double as a single-precision float; writing leaves the converted value.
struct DoubleAsFloat {
  using Value = double;
  static void io(Packet& packet, Value& v) { packet.doDoubleAsFloat(&v); }
};

// A text of at most Max UTF-16 units: a longer one is cut to its whole
// characters within Max when it is written (the sender runs the call with the
// cut text); a longer one read makes the packet malformed. A negative Max sets
// no limit.
template <int32_t Max>
struct Text {
  using Value = UString;
  static void io(Packet& packet, Value& v) {
    if (Max >= 0 && packet.isWriting() && v.size() > size_t(Max)) v.resize(wholeCharactersIn(v, size_t(Max)));
    packet.doUString(&v, Max);
  }
};

// N raw bytes.
template <int32_t N>
struct Bytes {
  using Value = std::array<uint8_t, size_t(N)>;
  static void io(Packet& packet, Value& v) { packet.doBytes(v.data(), N); }
  // A raw block has no property form: listing it is a fault of the program.
  static void describe(PropertyContainer&, Value&) { QEL_FATAL(u"Unsupported."); }
};

// A point whose x and y travel as 16-bit floats; z is not sent: writing clears
// it in the call, so that the sender runs what the receivers get, and reading
// gives 0.
struct PointXY {
  using Value = V3;
  static void io(Packet& packet, Value& v) {
    packet.doFloat16(&v.x);
    packet.doFloat16(&v.y);
    v.z = 0.0f;
  }
  static void sent(Value& v) {
    Float16::sent(v.x);
    Float16::sent(v.y);
  }
};

// Arguments whose wire forms are not known: nothing can be read past them, so
// a call read with them makes the packet malformed; writing sends nothing.
struct Unknown {
  struct Value {};
  static void io(Packet& packet, Value&) {
    if (!packet.isWriting()) packet.failRead(u"arguments of unknown form");
  }
};

// A class name as a template argument.
template <size_t N>
struct ClassName {
  constexpr ClassName(const char (&s)[N]) { std::copy_n(s, N, text); }
  char text[N]{};
};

// True when the object's class, or one of its ancestors, is the class that the
// class table binds to that C++ class name.
bool isOfClassNamed(const QelBase* object, const char* className);

// A reference to a replicated object of class T, or none. A reference read
// to an object of another class makes the packet malformed.
template <class T>
struct Ref {
  using Value = T*;
  static void io(Packet& packet, Value& v) {
    QelBase* object = v;
    packet.doPointer2(&object);
    if (packet.isWriting()) return;
    v = dynamic_cast<T*>(object);
    if (object && !v) packet.failRead(u"object of the wrong class");
  }
};

// A reference to an object of a class the code cannot name here, checked by
// the class's row of the class table.
template <ClassName Name>
struct RefNamed {
  using Value = QelBase*;
  static void io(Packet& packet, Value& v) {
    packet.doPointer2(&v);
    if (!packet.isWriting() && v && !isOfClassNamed(v, Name.text)) {
      v = nullptr;
      packet.failRead(u"object of the wrong class");
    }
  }
};

// A named resource of the class the class table binds to Name, or none: its
// registered name travels (the empty text for none). A name that names no
// resource, or a resource of another class, makes the packet malformed.
template <ClassName Name>
struct Resource {
  using Value = QelBase*;
  static void io(Packet& packet, Value& v) {
    packet.doResourcePointer2(&v);
    if (!packet.isWriting() && v && !isOfClassNamed(v, Name.text)) {
      v = nullptr;
      packet.failRead(u"resource of the wrong class");
    }
  }
};

// A member that travels in the wire form W, as the properties send and store
// theirs: writing sends the member and leaves it as the form does (a double
// at single precision, a text cut to its limit); reading stores a value only
// when the packet delivered one, and leaves the member alone otherwise.
template <class W>
void ioMember(Packet& packet, typename W::Value& member) {
  if (packet.isWriting()) {
    W::io(packet, member);
    return;
  }
  typename W::Value v{};
  W::io(packet, v);
  if (!packet.hasError()) member = std::move(v);
}

} // namespace Wire

// What a wire form leaves of a value in a call that was sent, where it differs
// from what writing leaves.
template <class W>
void sentValue(typename W::Value& v) {
  if constexpr (requires { W::sent(v); }) W::sent(v);
}

// Lists one argument as an unnamed property: by its form's own describe where
// it has one, else by the value's default property.
template <class W>
void describeArgument(PropertyContainer& container, typename W::Value& v) {
  if constexpr (requires { W::describe(container, v); })
    W::describe(container, v);
  else
    Wire::describeValue(container, v);
}

// The arguments of a call and their codec: shared by every call class with the
// same wire forms, so that each distinct list of forms is compiled once.
template <class... W>
class RPCArguments : public RPC {
 public:
  using Arguments = std::tuple<typename W::Value...>;

  void serialize(Packet& packet) override {
    RPC::serialize(packet);
    std::apply([&packet](auto&... v) { (W::io(packet, v), ...); }, args);
    // The sender goes on with what the receivers read.
    if (packet.isWriting()) std::apply([](auto&... v) { (sentValue<W>(v), ...); }, args);
  }

  void describe(PropertyContainer& container) override {
    std::apply([&container](auto&... v) { (describeArgument<W>(container, v), ...); }, args);
  }

  Arguments args{};

 protected:
  explicit RPCArguments(uint8_t sides) {
    bRunsOnServer = (sides & RPC_RUNS_ON_SERVER) != 0;
    bRunsOnClient = (sides & RPC_RUNS_ON_CLIENT) != 0;
    bClientMaySend = (sides & RPC_CLIENT_MAY_SEND) != 0;
  }
};

// The class of one remote call. Self is the call's own class (which holds its
// class-info); Body is a member function of Target, or a function taking a
// Target pointer first, called with the argument values.
template <class Self, class Target, auto Body, uint8_t Sides, class... W>
class RPCCall : public RPCArguments<W...> {
 public:
  using Arguments = typename RPCArguments<W...>::Arguments;

  RPCCall() : RPCArguments<W...>(Sides) {}

  // Builds the call on the stack with the target and the arguments and
  // dispatches it: sent where the rules say, run where it runs.
  static void call(Target* target, const typename W::Value&... values) {
    Self rpc;
    rpc.target = target;
    rpc.args = Arguments(values...);
    RPC::dispatch(rpc);
  }

  void execute() override {
    Target* object = dynamic_cast<Target*>(this->target);
    QEL_ASSERT(object!=NULL);
    std::apply([object](auto&... v) { std::invoke(Body, object, v...); }, this->args);
  }

  bool isTargetValid() const override { return dynamic_cast<Target*>(this->target) != nullptr; }
};

// Logs that a call of a target class that is not built was dropped.
void logUnboundCall(const UString& callName, const char* targetClass);

// A call whose target class is not built yet: it has its class, its sides and
// its codec, so that it can be read from a peer and the stream goes on; its
// target is any object (no object of the class can exist), and a received one
// is logged and dropped instead of run.
template <Wire::ClassName TargetName, uint8_t Sides, class... W>
class RPCUnboundCall : public RPCArguments<W...> {
 public:
  RPCUnboundCall() : RPCArguments<W...>(Sides) {}

  void execute() override { logUnboundCall(this->getClass()->name, TargetName.text); }
};

// Declares the call class Name: Target's method runs with the arguments, whose
// wire forms follow the sides.
#define QEL_RPC(Name, Target, method, sides, ...)                                          \
  class Name final : public ::RPCCall<Name, Target, &Target::method, sides __VA_OPT__(, ) __VA_ARGS__> { \
    QEL_DECLARE_CLASS(Name)                                                                \
  }

// The same with a function (Target*, arguments...) as the body.
#define QEL_RPC_FUNCTION(Name, Target, function, sides, ...)                               \
  class Name final : public ::RPCCall<Name, Target, &function, sides __VA_OPT__(, ) __VA_ARGS__> { \
    QEL_DECLARE_CLASS(Name)                                                                \
  }

// The call class Name of a target class that is not built.
#define QEL_RPC_UNBOUND(Name, targetName, sides, ...)                                        \
  class Name final : public ::RPCUnboundCall<targetName, sides __VA_OPT__(, ) __VA_ARGS__> { \
    QEL_DECLARE_CLASS(Name)                                                                \
  }

// The registration of a call class, bound to its row of the class table.
#define QEL_REGISTER_RPC(Name) QEL_REGISTER_CLASS(Name, RPC, QEL_FACTORY(Name))
