#pragma once
// Records a role's session for replaying it (see NetRecordingHeader and
// NetPlayback): attached as the role's recorder, it is handed every payload
// the role is about to process. The header goes out with the first record,
// taken from the role as it is then, before that payload runs: by then a
// client has its host UID from the server's accept. Its generator is then
// still the unseeded one of a new role (624 zero words, index UNSEEDED): a
// client draws only in calls that payloads carry, and the server's seed call
// comes among the records, so a playback that starts from the header and runs
// the records seeds and draws exactly as the recorded client did.
//
// The file is written as the session goes, a second of records at a time
// (or sooner when they pass 64 KB), so that a crash leaves all but the last
// second and recording costs a session one write a second; the rest goes out
// when the recorder goes, or through flushAll on the fatal-error path. A
// failed write is logged and ends the recording.

#include <cstdint>
#include <vector>

#include "base/Owned.h"
#include "base/UString.h"

class File;
class NetRole;
class Packet;

class NetRecorder {
 public:
  // Creates or empties the file; one that cannot be created is logged and
  // nothing is recorded.
  NetRecorder(const UString& fileName, const NetRole& role);
  ~NetRecorder();
  NetRecorder(const NetRecorder&) = delete;
  NetRecorder& operator=(const NetRecorder&) = delete;

  // Appends the payload's record: its time, its length and its bytes from
  // the start of its buffer; the header first when this is the first one.
  void recordPacket(const Packet& p);
  // Writes what every live recorder holds back (a fatal error is ending the
  // program without running destructors).
  static void flushAll();

  Owned<File> file;

 private:
  // Writes the records held back; a failure closes the file and is logged.
  void flush();
  static std::vector<NetRecorder*>& liveRecorders();

  // The most held back: a second of time stamps, or this many bytes.
  static constexpr double FLUSH_SECONDS = 1.0;
  static constexpr size_t FLUSH_BYTES = 65536;

  const NetRole& role;
  UString fileName;
  bool bHeaderWritten = false;
  // The header and records not written yet.
  std::vector<uint8_t> pending;
  // The records held back, and the time stamp of the first of them.
  int32_t pendingRecords = 0;
  double pendingSince = 0.0;
};
