/*
 * Runs each HTTP request on a detached worker thread, and packs and checks payloads that carry an
 * MD5 digest. Form parts grow the body, start closes it and registers the request, and run writes
 * statusText or reply before it publishes the final state. From start until that state the body
 * belongs to the worker and must not be changed. The registry's lock settles whether dispose or
 * the worker deletes the request.
 */
#include "net/HttpRequest.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/MD5.h"
#include "plat/Thread.h"

namespace {

constexpr uint32_t kDigestMagic = 0x01020304u;
// Magic 4, payload length 4, MD5 16.
constexpr uint32_t kDigestHeaderBytes = 24;

// The running requests, for the shutdown's abort, and the lock under which a
// requester and a worker decide who frees a request.
struct HttpRegistry {
  std::mutex lock;
  std::condition_variable ended;
  std::unordered_set<HttpRequest*> running;
};

HttpRegistry& httpRegistry() {
  static HttpRegistry* const registry = new HttpRegistry();  // outlives every worker
  return *registry;
}

// Assembles single bytes, so neither alignment nor the host's byte order matters: 04 03 02 01
// gives 0x01020304.
uint32_t readLe32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void appendText(std::vector<uint8_t>& out, const char* text) {
  out.insert(out.end(), text, text + std::strlen(text));
}

void appendUtf8(std::vector<uint8_t>& out, const UString& text) {
  const ByteString bytes = toUtf8(text);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace

void appendToBuffer(DataBuffer& buffer, const uint8_t* bytes, uint32_t count) {
  if (count == 0) return;
  auto* grown = new uint8_t[size_t(buffer.size) + count];
  if (buffer.size) std::memcpy(grown, buffer.data, buffer.size);
  // The old block is freed only after this copy, so the bytes may lie inside the buffer itself.
  std::memcpy(grown + buffer.size, bytes, count);
  const uint32_t size = buffer.size + count;
  buffer.free();
  buffer.data = grown;
  buffer.size = size;
}

// A digest packet fails at its first byte, 0x04, and so do texts with a tab or line break among
// the first four; 0x7F passes.
bool startsPrintable(const DataBuffer& buffer) {
  const uint32_t checked = buffer.size < 4 ? buffer.size : 4;
  for (uint32_t i = 0; i < checked; ++i)
    if (buffer.data[i] < 0x20 || buffer.data[i] > 0x7F) return false;
  return true;
}

std::unique_ptr<DataBuffer> unwrapDigestPacket(const DataBuffer& buffer) {
  // Comes first: the header reads below need 24 bytes, and the subtraction from the size must not
  // wrap.
  if (buffer.size < kDigestHeaderBytes || !buffer.data) return nullptr;
  if (readLe32(buffer.data) != kDigestMagic) return nullptr;
  const uint32_t length = readLe32(buffer.data + 4);
  // The length must match exactly, so a cut packet and one with extra bytes both fail: a buffer of
  // 30 bytes has to state 6.
  if (length != buffer.size - kDigestHeaderBytes) return nullptr;
  uint8_t digest[16];
  md5(digest, buffer.data + kDigestHeaderBytes, length);
  if (!md5Equal(digest, buffer.data + 8)) return nullptr;
  auto payload = std::make_unique<DataBuffer>();
  // A payload of length 0 gives an empty buffer, not null, so callers can tell it from a rejected
  // packet.
  appendToBuffer(*payload, buffer.data + kDigestHeaderBytes, length);
  return payload;
}

std::unique_ptr<DataBuffer> wrapDigestPacket(const uint8_t* payload, uint32_t size) {
  uint8_t header[kDigestHeaderBytes];
  // Low byte first, as readLe32 expects: a size of 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) {
    header[i] = uint8_t(kDigestMagic >> (8 * i));
    header[4 + i] = uint8_t(size >> (8 * i));
  }
  uint8_t digest[16];
  md5(digest, payload, size);
  std::memcpy(header + 8, digest, sizeof digest);
  auto packet = std::make_unique<DataBuffer>();
  appendToBuffer(*packet, header, kDigestHeaderBytes);
  appendToBuffer(*packet, payload, size);
  return packet;
}

void copyValueToChar32(char (&field)[32], UString value) { copyToChar32(field, value); }
void copyValueToChar16(char (&field)[16], UString value) { copyToChar16(field, value); }

HttpRequest::HttpRequest(const UString& host, const UString& path) : host(host), path(path) {}

// A running worker still reads the body, so a started request is let go through dispose, not by a
// direct delete.
HttpRequest::~HttpRequest() {
  delete[] body;
  body = nullptr;
  bodySize = 0;
}

// Each call moves the body to a new block, so earlier pointers into it become invalid.
void HttpRequest::appendBody(const uint8_t* bytes, uint32_t count) {
  if (count == 0) return;
  auto* grown = new uint8_t[size_t(bodySize) + count];
  if (bodySize) std::memcpy(grown, body, bodySize);
  std::memcpy(grown + bodySize, bytes, count);
  delete[] body;
  body = grown;
  bodySize += count;
}

void HttpRequest::addFormPart(const uint8_t* value, uint32_t valueSize, const UString& name,
                              const UString& fileName) {
  std::vector<uint8_t> part;
  // The delimiter opens with the line break that ends the value before it, so a part adds none
  // after its own value.
  appendText(part, "\r\n--");
  appendText(part, BOUNDARY);
  appendText(part, "\r\nContent-Disposition: form-data; name=\"");
  appendUtf8(part, name);
  appendText(part, "\"");
  if (!fileName.empty()) {
    appendText(part, "; filename=\"");
    appendUtf8(part, fileName);
    appendText(part, "\"\r\nContent-Type: application/octet-stream");
  }
  appendText(part, "\r\n\r\n");
  if (valueSize) part.insert(part.end(), value, value + valueSize);
  appendBody(part.data(), uint32_t(part.size()));
}

void HttpRequest::addStandardFields() {
  char platform[256], gameName[32], gameVersion[16], gamePatch[256];
  copyToChar256(platform, getPlatformName());
  copyValueToChar32(gameName, u"ZK5");
  copyValueToChar16(gameVersion, u"5.00vkr");
  copyToChar256(gamePatch, u"b");
  const auto addField = [this](const char* value, const char16_t* name) {
    addFormPart(reinterpret_cast<const uint8_t*>(value), uint32_t(std::strlen(value)), name, UString());
  };
  addField(platform, u"platform");
  addField(gameName, u"gameName");
  addField(gameVersion, u"gameVersion");
  addField(gamePatch, u"gamePatch");
}

void HttpRequest::start() {
  // Runs once per request, since a second call would add another closing delimiter. An empty body
  // stays empty, and run then passes null.
  if (bodySize) {
    const std::string closing = std::string("\r\n--") + BOUNDARY + "--\r\n";
    appendBody(reinterpret_cast<const uint8_t*>(closing.data()), uint32_t(closing.size()));
  }
  // Set before the thread exists; stored later, it could overwrite the result of a worker that has
  // already finished.
  state.store(STATE_RUNNING, std::memory_order_release);
  HttpRegistry& registry = httpRegistry();
  {
    std::lock_guard<std::mutex> hold(registry.lock);
    // Also before the thread starts, so that the worker's erase finds the entry and an early
    // dispose sees the request as running.
    registry.running.insert(this);
  }
  try {
    std::thread(threadEntry, this).detach();
  } catch (const std::system_error& error) {
    {
      std::lock_guard<std::mutex> hold(registry.lock);
      // No worker will remove the entry, and abortAllAndWait would wait for it until its time is
      // up.
      registry.running.erase(this);
    }
    statusText = formatString(UString(u"Thread creation failed (error %08x)"), uint32_t(error.code().value()));
    state.store(STATE_FAILED, std::memory_order_release);
  }
}

void HttpRequest::run() {
  std::string url = toUtf8(host);
  if (url.find("://") == std::string::npos) url = "http://" + url;
  url += toUtf8(path);
  const std::vector<std::string> headers{"Accept: */*",
                                         std::string("Content-Type: multipart/form-data; boundary=") + BOUNDARY,
                                         "Pragma: no-cache"};
  const plat::HttpResult result = plat::httpTransfer(url, "ZK5", headers, bodySize ? body : nullptr, bodySize,
                                                     &bAbort, limits);
  const uint32_t code = uint32_t(result.curlCode);
  const char16_t* failure = nullptr;
  // A failed read sets no text yet, because the HTTP status is judged first: a 404 whose body
  // breaks off is reported as 404.
  switch (result.failedStage) {
    case plat::HttpStage::Setup: failure = u"Could not open internet session (error %08x)"; break;
    case plat::HttpStage::Connect: failure = u"Could not connect (error %08x)"; break;
    case plat::HttpStage::Url: failure = u"Could not open request (error %08x)"; break;
    case plat::HttpStage::Send: failure = u"Could not send request (error %08x)"; break;
    case plat::HttpStage::Status: failure = u"Could not query HTTP status code (error %08x)"; break;
    case plat::HttpStage::Read:
    case plat::HttpStage::None: break;
  }
  if (failure) {
    statusText = formatString(UString(failure), code);
  } else if (result.status < 200 || result.status > 299) {
    statusText = formatString(UString(u"Failed with HTTP status code %d"), result.status);
  } else if (result.failedStage == plat::HttpStage::Read) {
    statusText = formatString(UString(u"Could not read the reply (error %08x)"), code);
  } else {
    reply.free();
    // The reply must be complete before the release store below, which makes it visible to a
    // requester that loads the state with acquire. A 204 without a body is a success with an empty
    // reply.
    appendToBuffer(reply, result.body.data(), uint32_t(result.body.size()));
    state.store(STATE_DONE, std::memory_order_release);
    return;
  }
  state.store(STATE_FAILED, std::memory_order_release);
}

void HttpRequest::threadEntry(HttpRequest* request) {
  // Above normal, so that the transfer keeps pace with a busy frame loop.
  int32_t error = 0;
  // A refusal without an error code becomes -1, as 0 would read as success.
  request->priorityError = plat::raiseThreadPriority(&error) ? 0 : (error ? error : -1);
  request->workerNice = plat::threadNiceValue();
  request->run();
  HttpRegistry& registry = httpRegistry();
  // Erasing, testing bOrphaned and deleting share one hold of the lock, so dispose comes either
  // wholly before or wholly after them. Once it is released, a request that was not orphaned may
  // be deleted by its requester, so nothing may touch it after that.
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.running.erase(request);
  if (request->bOrphaned) delete request;
  registry.ended.notify_all();
}

void HttpRequest::dispose(HttpRequest* request) {
  if (!request) return;
  HttpRegistry& registry = httpRegistry();
  {
    std::lock_guard<std::mutex> hold(registry.lock);
    // The registry decides, not the state: a request can show STATE_DONE while its worker has yet
    // to leave, and deleting it then would pull it from under that worker.
    if (registry.running.count(request)) {
      request->bOrphaned = true;
      return;
    }
  }
  delete request;
}

bool HttpRequest::abortAllAndWait(double seconds) {
  HttpRegistry& registry = httpRegistry();
  std::unique_lock<std::mutex> hold(registry.lock);
  // The lock keeps workers from erasing and freeing requests during this loop; the wait below
  // releases it so that they can finish.
  for (HttpRequest* request : registry.running) request->bAbort.store(true, std::memory_order_release);
  return registry.ended.wait_for(hold, std::chrono::duration<double>(seconds),
                                 [&registry] { return registry.running.empty(); });
}

bool HttpRequest::logPriorityRefusalOnce() const {
  static std::atomic<bool> bLogged{false};
  // The error is tested first, so a request without one does not use up the single log entry;
  // exchange lets just one caller through.
  if (priorityError == 0 || bLogged.exchange(true)) return false;
  QEL_LOG(u"Could not raise the request thread's priority (error %d); it runs at normal priority", priorityError);
  return true;
}

// Includes requests whose state is already final but whose worker has not yet left the registry.
int32_t HttpRequest::runningCount() {
  HttpRegistry& registry = httpRegistry();
  std::lock_guard<std::mutex> hold(registry.lock);
  return int32_t(registry.running.size());
}
