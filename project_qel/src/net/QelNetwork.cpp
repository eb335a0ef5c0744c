/*
 * Passes datagrams between endpoints of one process through a single queue, and gives the network
 * classes their time. queueEmulatedPacket stamps and appends a datagram, and receiveEmulatedPacket
 * clears out old ones before it looks for one addressed to the receiver. Stamps and expiry both
 * use getTime, so changing the time source while datagrams wait changes their apparent age. The
 * constructor makes the instance the current one.
 */
#include "net/QelNetwork.h"

#include <cstring>

#include "base/Format.h"
#include "base/Logger.h"
#include "base/NetAddress.h"
#include "base/StringUtils.h"
#include "file/MemoryIniFile.h"
#include "net/EmulatedPacket.h"
#include "object/ChildIterator.h"
#include "plat/Clock.h"
#include "plat/Sockets.h"

namespace {
// Set by the constructor to the newest instance; not an owning pointer.
QelNetwork* g_current = nullptr;

// How long an emulated datagram waits for its receiver.
constexpr double EMULATED_LIFETIME = 1.0;
} // namespace

QEL_REGISTER_CLASS(QelNetwork, QelNetwork, QEL_NO_FACTORY);

QelNetwork::QelNetwork(MemoryIniFile* userConfiguration) {
  QEL_LOG(u"Starting...");
  // The platform's sockets need no start-up of their own.
  bEmulateLocalhost = true;
  if (userConfiguration) {
    // The default is stored only when the key is missing, so a value the user has set is kept and
    // read below.
    if (!userConfiguration->hasKey(u"QelNetwork", u"bEmulateLocalhost"))
      userConfiguration->setBool(bEmulateLocalhost, u"QelNetwork", u"bEmulateLocalhost");
    bEmulateLocalhost = userConfiguration->getBool(u"QelNetwork", u"bEmulateLocalhost");
  }
  g_current = this;
  QEL_LOG(u"Done.");
}

QelNetwork::~QelNetwork() {
  QEL_LOG(u"Cleaning up...");
  emulatedQueue.deleteChildren();
  // If a later instance has taken over as the current one, it must stay installed.
  if (g_current == this) g_current = nullptr;
  QEL_LOG(u"Done.");
}

QelNetwork* QelNetwork::current() { return g_current; }

double QelNetwork::getTime() {
  if (g_current && g_current->timeSource) return g_current->timeSource();
  // Nanoseconds become seconds: 2500000000 gives 2.5.
  return double(plat::performanceCounterNs()) * 1e-9;
}

UString QelNetwork::getWSAErrorString(int code) {
  const std::string name = plat::wsaErrorName(code);
  if (name.empty()) {
    QEL_LOG(u"Unknown WSA error: %08x", code);
    return UString();
  }
  return fromUtf8(name);
}

void QelNetwork::queueEmulatedPacket(const uint8_t* bytes, int32_t length, const NetAddress& from,
                                     const NetAddress& to) {
  emulatedQueue.addChild(new EmulatedPacket(bytes, length, from, to, getTime()));
}

bool QelNetwork::receiveEmulatedPacket(NetAddress* sender, uint8_t* buffer, int32_t capacity, int32_t* length,
                                       const NetAddress& receiver) {
  const double now = getTime();
  // This sweep covers all receivers, so datagrams for an endpoint that no longer reads do not pile
  // up as long as another one does.
  for (ChildIterator it(&emulatedQueue, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    EmulatedPacket* packet = it.get<EmulatedPacket>();
    // A datagram queued at 10.0 can still be delivered at 11.0 but is dropped at 11.5.
    if (packet->timeQueued + EMULATED_LIFETIME < now) delete packet;
  }
  for (ChildIterator it(&emulatedQueue, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    EmulatedPacket* packet = it.get<EmulatedPacket>();
    if (!sameNetAddress(packet->to, receiver)) continue;
    const bool bFits = packet->length <= capacity;
    if (bFits) {
      *sender = packet->from;
      *length = packet->length;
      // An empty datagram counts as received, but memcpy is skipped because its pointers must be
      // valid even for a length of 0.
      if (packet->length > 0) std::memcpy(buffer, packet->data.get(), size_t(packet->length));
    }
    delete packet;
    // After dropping one that was too long, the search goes on to the receiver's next datagram,
    // with sender and length still untouched.
    if (bFits) return true;
  }
  return false;
}

void QelNetwork::flushEmulatedPackets(const NetAddress& receiver) {
  for (ChildIterator it(&emulatedQueue, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    EmulatedPacket* packet = it.get<EmulatedPacket>();
    if (sameNetAddress(packet->to, receiver)) delete packet;
  }
  QEL_LOG(u"Flushed packets for %s, queue length is now %d.", receiver.toString(), emulatedQueue.getChildCount());
}
