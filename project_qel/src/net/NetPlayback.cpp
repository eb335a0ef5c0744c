/*
 * Turns a recording on disk into payloads that fall due on the engine clock. The constructor opens
 * the file, playbackHeader checks the header and reads the first time stamp, and nextPacket then
 * hands out at most one payload per call. The reading runs one time stamp ahead: nextPacket finds
 * the stamp of its own payload already consumed and reads the following one to learn when to hand
 * out the next. A refused file is dropped, while faults in the records go through end.
 */
#include "net/NetPlayback.h"

#include <cmath>

#include "base/Format.h"
#include "base/Logger.h"
#include "file/File.h"
#include "file/LittleEndian.h"
#include "net/NetRecordingHeader.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"

bool (*NetPlayback::isFastForwardHeld)() = nullptr;

NetPlayback::NetPlayback(const UString& name) : fileName(name) {
  file = new File(name, File::MODE_READ);
  if (!file->bOpen) {
    QEL_LOG(u"Playback of %s refused: the file cannot be opened.", fileName);
    file = nullptr;
  }
}

NetPlayback::~NetPlayback() = default;

void NetPlayback::end(const UString& reason) {
  QEL_LOG(u"Playback of %s ended: %s.", fileName, reason);
  bEnded = true;
}

void NetPlayback::playbackHeader(uint32_t* hostUID, double* netTickInterval, NetRandom* netRandom) {
  if (!file) return;
  uint8_t bytes[NetRecordingHeader::SIZE];
  if (file->read(bytes, NetRecordingHeader::SIZE) != NetRecordingHeader::SIZE) {
    QEL_LOG(u"Playback of %s refused: the header is cut short.", fileName);
    file = nullptr;
    return;
  }
  NetRecordingHeader header;
  const UString refusal = header.read(bytes);
  if (!refusal.empty()) {
    QEL_LOG(u"Playback of %s refused: %s.", fileName, refusal);
    file = nullptr;
    return;
  }
  *hostUID = header.hostUID;
  *netTickInterval = header.netTickInterval;
  *netRandom = header.netRandom;

  double first = 0.0;
  // With no record behind the header, bEnded keeps its initial true and no payload comes out.
  if (!readTimeStamp(&first)) return;
  const double now = QelNetwork::getTime();
  bEnded = false;
  // A first stamp of 12.0 read at engine time 100.0 gives 88.0, so a stamp of 12.5 falls due at
  // 100.5.
  offset = now - first;
  nextTime = now;
}

bool NetPlayback::readTimeStamp(double* stamp) {
  uint8_t bytes[8];
  const int n = file->read(bytes, 8);
  if (n == 0) return false;
  if (n != 8) {
    end(u"the file ends inside a time stamp");
    return false;
  }
  *stamp = readF64LE(bytes);
  if (!std::isfinite(*stamp)) {
    end(u"a time stamp is not a number of seconds");
    return false;
  }
  return true;
}

std::unique_ptr<Packet> NetPlayback::nextPacket() {
  if (!file || bEnded) return nullptr;
  const double now = QelNetwork::getTime();
  if (now < nextTime) return nullptr;

  uint8_t word[4];
  if (file->read(word, 4) != 4) {
    end(u"the file ends after a time stamp");
    return nullptr;
  }
  const uint32_t n = readU32LE(word);
  if (n > NetRecordingHeader::MAX_PAYLOAD) {
    end(formatString(u"a payload of %u bytes, more than %u", n, NetRecordingHeader::MAX_PAYLOAD));
    return nullptr;
  }
  auto p = std::make_unique<Packet>(PACKET_NETWORK, int32_t(n));
  if (n > 0 && file->read(p->buffer, int(n)) != int(n)) {
    end(formatString(u"the file ends inside a payload of %u bytes", n));
    return nullptr;
  }
  p->startReading(int32_t(n));
  p->time = now;

  double stamp = 0.0;
  // The payload in hand is complete and still goes out; only the next call returns none.
  if (!readTimeStamp(&stamp)) {
    bEnded = true;
    return p;
  }
  nextTime = stamp + offset;
  if (!std::isfinite(nextTime)) {
    end(u"a time stamp lies too far from the first");
  } else if (isFastForwardHeld && isFastForwardHeld() && nextTime > now) {
    // Shifts all later stamps by the wait skipped here, so the recorded pace resumes when the key
    // is released.
    offset -= nextTime - now;
    nextTime = now;
  }
  return p;
}
