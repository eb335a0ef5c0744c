#pragma once
// Records a role's session for replaying it (see NetRecordingHeader and
// NetPlayback): attached as the role's recorder, it is handed every payload
// the role is about to process. The header goes out with the first record,
// taken from the role as it is then, before that payload runs: by then a
// client has its host UID from the server's accept.
//
// The file is written as the session goes, so that a crash leaves the
// records up to the last payload; a failed write is logged and ends the
// recording.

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

  Owned<File> file;

 private:
  // Writes the bytes; a failure closes the file and is logged.
  void write(const std::vector<uint8_t>& bytes);

  const NetRole& role;
  UString fileName;
  bool bHeaderWritten = false;
  // The record being written, kept between payloads.
  std::vector<uint8_t> record;
};
