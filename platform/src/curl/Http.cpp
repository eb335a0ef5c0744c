/*
 * Carries out one blocking HTTP or HTTPS request through libcurl, called by way of a table of its
 * functions. httpTransfer sets up a handle of its own for each call and runs it; meanwhile
 * curlWrite gathers the reply and curlProgress watches for an abort, both through a TransferSink
 * on the caller's stack. stageOf then turns curl's code into the stage that failed, which it must
 * do before the handle is freed, as it asks the handle for timings.
 */
#include "plat/Http.h"

// Must stand before curl.h: it keeps the header's type-checking macros away from names that are
// used here as table members.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

#include <mutex>

#include "posix/SharedLibrary.h"

namespace plat {
namespace {

// A curl function called through the table must be listed here; the one list makes both the
// members and the visit over them.
#define ZK5_CURL_FUNCTIONS(X) \
  X(curl_global_init)         \
  X(curl_easy_init)           \
  X(curl_easy_setopt)         \
  X(curl_easy_perform)        \
  X(curl_easy_getinfo)        \
  X(curl_easy_cleanup)        \
  X(curl_slist_append)        \
  X(curl_slist_free_all)

struct CurlApi {
  ZK5_CURL_FUNCTIONS(ZK5_LIBRARY_FUNCTION)
  template <typename Visit> void forEachFunction(Visit visit) { ZK5_CURL_FUNCTIONS(ZK5_LIBRARY_VISIT) }
};

// The library's global set-up is not safe beside other threads' transfers; it
// runs once, before the first transfer.
const CurlApi& curlApi() {
  // A static local is initialised once even when several threads arrive together; the others wait
  // until the global set-up has returned.
  static const CurlApi& api = [] () -> const CurlApi& {
    const CurlApi& table = libraryTable<CurlApi>("libcurl.so.4");
    table.curl_global_init(CURL_GLOBAL_DEFAULT);
    return table;
  }();
  return api;
}

// What the callbacks need of one transfer. It owns nothing, so all it points to must outlive
// curl_easy_perform; abort may be null.
struct TransferSink {
  HttpResult* result;
  size_t maxBytes;
  const std::atomic<bool>* abort;
};

size_t curlWrite(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<TransferSink*>(user);
  const size_t bytes = size * count;
  // A chunk that would pass the cap is refused whole. With a cap of 100 and 90 bytes held, 10 more
  // fit, but 20 return 0 and the body stays at 90. Curl takes a count other than the one it
  // offered as an error and ends the transfer.
  if (sink->result->body.size() + bytes > sink->maxBytes) return 0;  // the cap: a write error
  sink->result->body.insert(sink->result->body.end(), data, data + bytes);
  return bytes;
}

int curlProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* sink = static_cast<TransferSink*>(user);
  // Any value but 0 makes curl stop the transfer.
  return sink->abort && sink->abort->load(std::memory_order_acquire) ? 1 : 0;
}

HttpStage stageOf(CURLcode code, const CurlApi& api, CURL* handle, int32_t status) {
  if (code == CURLE_OK) return HttpStage::None;
  // A status means that a reply had begun, so this is tested before the single codes.
  if (status > 0) return HttpStage::Read;
  switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpStage::Url;
    case CURLE_SEND_ERROR:
      return HttpStage::Send;
    default:
      break;
  }
  // Stays 0 when no connection was made. A refused connection thus gives Connect, and a timeout
  // while waiting for the reply gives Status.
  curl_off_t connectTime = 0;
  api.curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connectTime);
  return connectTime > 0 ? HttpStage::Status : HttpStage::Connect;
}

} // namespace

HttpResult httpTransfer(const std::string& url, const std::string& userAgent, const std::vector<std::string>& headers,
                        const uint8_t* body, size_t bodySize, const std::atomic<bool>* abort,
                        const HttpLimits& limits) {
  HttpResult result;
  const CurlApi& api = curlApi();
  CURL* handle = api.curl_easy_init();
  if (!handle) {
    result.failedStage = HttpStage::Setup;
    result.curlCode = CURLE_FAILED_INIT;
    return result;
  }
  curl_slist* lines = nullptr;
  for (const std::string& line : headers) lines = api.curl_slist_append(lines, line.c_str());
  // A header without a value removes curl's own: otherwise a larger POST could wait for the
  // server's go-ahead before sending its body.
  lines = api.curl_slist_append(lines, "Expect:");

  TransferSink sink{&result, limits.maxReplyBytes, abort};
  api.curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  // Keeps curl from using signals for its timeouts, which would disturb a program with several
  // threads.
  api.curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  api.curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
  api.curl_easy_setopt(handle, CURLOPT_HTTPHEADER, lines);
  api.curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  api.curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api.curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  api.curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 3L);
  api.curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  api.curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  api.curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(limits.connectTimeoutSeconds));
  // Gives up when less than 1 byte a second moves for lowSpeedSeconds; a long transfer that keeps
  // moving is not cut off.
  api.curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  api.curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(limits.lowSpeedSeconds));
  api.curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &curlWrite);
  api.curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  // Curl calls the progress function only when this is 0, so aborting depends on it.
  api.curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  api.curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &curlProgress);
  api.curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &sink);
  if (body) {
    api.curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // Curl does not copy these bytes, so body must stay valid until the transfer returns. The size
    // is given separately, so the body may contain zero bytes.
    api.curl_easy_setopt(handle, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(body));
    api.curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bodySize));
  } else {
    api.curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode code = api.curl_easy_perform(handle);
  // Curl writes a long here, so the status cannot go straight into the 32-bit field.
  long status = 0;
  api.curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  result.status = int32_t(status);
  result.curlCode = int32_t(code);
  result.failedStage = stageOf(code, api, handle, result.status);
  // A reply cut short keeps the bytes that came. An HTTP error such as 404 is no failed stage: its
  // status and body are both returned.
  if (result.failedStage != HttpStage::None && result.failedStage != HttpStage::Read) result.body.clear();
  api.curl_easy_cleanup(handle);
  api.curl_slist_free_all(lines);
  return result;
}

} // namespace plat
