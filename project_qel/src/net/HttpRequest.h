#pragma once
// One HTTP request to a web service on a worker thread of its own: the
// requester adds form parts, starts it and reads `state` once a frame until
// it is 2 (failed, `statusText` says why) or 3 (done, the body in `reply`).
// The requester and the worker share the request: a requester that goes away
// while it runs hands it over by dispose(), and the worker frees it at its end.

#include <atomic>
#include <cstdint>
#include <memory>

#include "base/DataBuffer.h"
#include "base/UString.h"
#include "plat/Http.h"

class HttpRequest {
 public:
  static constexpr int32_t STATE_IDLE = 0, STATE_RUNNING = 1, STATE_FAILED = 2, STATE_DONE = 3;
  static constexpr const char* BOUNDARY = "---------------------------7d33992b80330";
  // CR LF, "--", the boundary, "--", CR LF.
  static constexpr uint32_t CLOSING_DELIMITER_BYTES = 48;

  // HOST is the service's address: "http://..." or "https://..." with an
  // optional port; a bare host name is reached over http.
  HttpRequest(const UString& host, const UString& path);
  virtual ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // One multipart form part; the file name is written only when not empty.
  void addFormPart(const uint8_t* value, uint32_t valueSize, const UString& name, const UString& fileName);
  // "platform", "gameName", "gameVersion" and "gamePatch".
  void addStandardFields();
  // Closes a body that is not empty, sets state 1 and starts the worker;
  // state 2 with "Thread creation failed (error %08x)" when no thread starts.
  void start();
  // The worker's transfer; sets statusText or reply, then state (release).
  void run();
  static void threadEntry(HttpRequest* request);

  // The requester lets go: deletes the request unless its worker still runs,
  // which then frees it when it ends. Null is ignored.
  static void dispose(HttpRequest* request);
  // Sets the abort flag of every running request and waits up to the given
  // seconds for their workers to end. False when some still run.
  static bool abortAllAndWait(double seconds);
  // Requests whose worker runs.
  static int32_t runningCount();
  // On the requester's thread, once it has seen state 2 or 3: when the system
  // refused to raise this request's worker above normal priority, logs that
  // once per process (the worker itself never logs). True for the call that
  // reported it.
  bool logPriorityRefusalOnce() const;

  UString statusText;
  DataBuffer reply;
  std::atomic<int32_t> state{STATE_IDLE};
  UString host;
  UString path;
  uint8_t* body = nullptr;
  uint32_t bodySize = 0;

  // Transfer limits (tests shorten them) and the flag the transfer reads.
  plat::HttpLimits limits;
  std::atomic<bool> bAbort{false};
  // Set by the worker before its state: the system's error code when it
  // refused the raised priority (0 when raised), and the worker's nice value
  // after the attempt.
  int32_t priorityError = 0;
  int32_t workerNice = 0;

 private:
  void appendBody(const uint8_t* bytes, uint32_t count);
  bool bOrphaned = false;  // guarded by the registry's lock
};

// Appends bytes to a buffer: a new block of both sizes, the old bytes copied first.
void appendToBuffer(DataBuffer& buffer, const uint8_t* bytes, uint32_t count);
// Each of the first min(4, size) bytes lies in 0x20..0x7F (an empty buffer passes).
bool startsPrintable(const DataBuffer& buffer);
// The payload of a digest packet (04 03 02 01, length n = size - 24, the MD5
// of the payload, the payload), or null when the buffer is no such packet.
// The MD5 only detects corruption on the way; it proves nothing about the sender.
std::unique_ptr<DataBuffer> unwrapDigestPacket(const DataBuffer& buffer);

// The digest packet of a payload: the form that unwrapDigestPacket reads.
std::unique_ptr<DataBuffer> wrapDigestPacket(const uint8_t* payload, uint32_t size);

// The value's leading whole characters as zero-terminated UTF-8 in a 32- or 16-byte field.
void copyValueToChar32(char (&field)[32], UString value);
void copyValueToChar16(char (&field)[16], UString value);
