#include "net/NetRecorder.h"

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
}

NetRecorder::~NetRecorder() = default;

void NetRecorder::recordPacket(const Packet& p) {
  if (!file) return;
  if (!bHeaderWritten) {
    bHeaderWritten = true;
    NetRecordingHeader header;
    header.hostUID = role.hostUID;
    header.netTickInterval = role.netTickInterval;
    header.netRandom = role.netRandom;
    record.resize(NetRecordingHeader::SIZE);
    header.write(record.data());
    write(record);
    if (!file) return;
  }
  const int32_t n = p.getLength();
  record.resize(12 + size_t(n));
  writeF64LE(record.data(), p.time);
  writeU32LE(record.data() + 8, uint32_t(n));
  if (n > 0) std::memcpy(record.data() + 12, p.buffer, size_t(n));
  write(record);
}

void NetRecorder::write(const std::vector<uint8_t>& bytes) {
  file->write(bytes.data(), uint32_t(bytes.size()));
  if (file->errorNumber() == 0) return;
  QEL_LOG(u"Recording to %s stopped: a write failed (error %d).", fileName, file->errorNumber());
  file = nullptr;
}
