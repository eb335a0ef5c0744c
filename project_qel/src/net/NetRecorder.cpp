/*
 * Collects a role's payloads in memory as finished file bytes and writes them in batches.
 * recordPacket puts the header before the first record, appends the stamp, length and bytes, and
 * flushes once enough is held. A null file means that nothing is recorded any more, and both
 * recordPacket and flush return early on it. Each recorder stays in a shared list while it lives,
 * which is how flushAll reaches it.
 */
#include "net/NetRecorder.h"

#include <algorithm>
#include <cstring>

#include "base/Logger.h"
#include "file/File.h"
#include "file/LittleEndian.h"
#include "net/NetRecordingHeader.h"
#include "net/NetRole.h"
#include "object/Packet.h"

NetRecorder::NetRecorder(const UString& name, const NetRole& recordedRole) : role(recordedRole), fileName(name) {
  file = new File(name, File::MODE_WRITE);
  if (file->bOpen) {
    QEL_LOG(u"Recording the session to %s.", fileName);
  } else {
    QEL_LOG(u"Cannot record the session: %s does not open for writing.", fileName);
    file = nullptr;
  }
  liveRecorders().push_back(this);
}

NetRecorder::~NetRecorder() {
  flush();
  std::vector<NetRecorder*>& live = liveRecorders();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<NetRecorder*>& NetRecorder::liveRecorders() {
  static std::vector<NetRecorder*> live;
  return live;
}

void NetRecorder::flushAll() {
  for (NetRecorder* recorder : liveRecorders()) recorder->flush();
}

void NetRecorder::recordPacket(const Packet& p) {
  if (!file) return;
  if (!bHeaderWritten) {
    bHeaderWritten = true;
    NetRecordingHeader header;
    header.hostUID = role.hostUID;
    header.netTickInterval = role.netTickInterval;
    header.netRandom = role.netRandom;
    // Nothing is pending before the first record, so the header starts at byte 0.
    pending.resize(NetRecordingHeader::SIZE);
    header.write(pending.data());
  }
  if (pendingRecords == 0) pendingSince = p.time;
  ++pendingRecords;
  const int32_t n = p.getLength();
  const size_t at = pending.size();
  // The 12 bytes are the stamp (8) and the length (4): a payload of 100 bytes adds 112.
  pending.resize(at + 12 + size_t(n));
  writeF64LE(pending.data() + at, p.time);
  writeU32LE(pending.data() + at + 8, uint32_t(n));
  if (n > 0) std::memcpy(pending.data() + at + 12, p.buffer, size_t(n));
  // Also a stamp that went back (a new clock) writes what is held.
  if (pending.size() >= FLUSH_BYTES || !(p.time - pendingSince < FLUSH_SECONDS && p.time >= pendingSince)) flush();
}

void NetRecorder::flush() {
  if (!file || pending.empty()) return;
  file->write(pending.data(), uint32_t(pending.size()));
  pending.clear();
  pendingRecords = 0;
  if (file->errorNumber() == 0) return;
  QEL_LOG(u"Recording to %s stopped: a write failed (error %d).", fileName, file->errorNumber());
  file = nullptr;
}
