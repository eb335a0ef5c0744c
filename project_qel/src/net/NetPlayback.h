#pragma once
// Replays a session recording (see NetRecordingHeader) into a client role in
// place of the network: the header gives the role its starting conditions,
// then each recorded payload falls due at its time stamp moved onto the
// engine clock, the first one at once. While the fast-forward key is held
// every payload is due as soon as the one before it was taken.
//
// A recording is outside input. A file that does not open or is no recording
// of this game is refused: the playback stays ended and the role untouched. A
// file cut short, or a payload the role finds corrupt, ends it. Each is logged.

#include <cstdint>
#include <memory>

#include "base/Owned.h"
#include "base/UString.h"
#include "object/QelBase.h"

class File;
class NetRandom;
class Packet;

class NetPlayback : public QelBase {
 public:
  // Opens the file on disk for reading (never from an archive).
  explicit NetPlayback(const UString& fileName);
  // Closes the file.
  ~NetPlayback() override;

  // Reads the header into the role's fields, then the first time stamp; the
  // fields stay as they are when the file is refused.
  void playbackHeader(uint32_t* hostUID, double* netTickInterval, NetRandom* netRandom);
  // The next payload for reading when it is due, else none.
  std::unique_ptr<Packet> nextPacket();
  // Ends the playback, logging why.
  void end(const UString& reason);

  // Whether the fast-forward key (F11) is held: the engine object asks its
  // input service. While unset the playback keeps the recorded pace.
  static bool (*isFastForwardHeld)();

  // No more payloads will come.
  bool bEnded = true;
  Owned<File> file;
  // When the next payload is due, in engine time.
  double nextTime = 0.0;
  // The engine time minus the recording's time stamps.
  double offset = 0.0;

 private:
  // Reads a time stamp. False at the end of the file, or when the stamp is
  // cut short or not finite (then the playback ends).
  bool readTimeStamp(double* stamp);

  UString fileName;
};
