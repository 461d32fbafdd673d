/*
 * Performs one size-bounded HTTP GET with libcurl and reports progress through the request's
 * callbacks. http_get configures an easy handle and passes a Transfer to on_write as libcurl's
 * user pointer. on_write then fires on_start once, enforces max_bytes, and appends and reports
 * each chunk. After the transfer, the too_long flag is checked before libcurl's result code,
 * because an over-long body also surfaces as a write error.
 */
#include "core/update/http.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "core/app_identity.hpp"

namespace matwise::update {
namespace {

// This state is shared between http_get and on_write for one call. `started` makes on_start fire
// exactly once, whether from the first chunk or, for an empty body, after the transfer.
struct Transfer {
  const HttpRequest* request;
  CURL* curl;
  std::string body;
  bool started = false;
  bool too_long = false;

  void start() {
    if (started) return;
    started = true;
    if (!request->on_start) return;
    curl_off_t length = -1;
    // libcurl reports -1 when the server announced no length; this becomes nullopt.
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    request->on_start(length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length))
                                  : std::nullopt);
  }
};

std::size_t on_write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  t->start();
  // The check is written as a subtraction so that a max_bytes of SIZE_MAX cannot overflow, and
  // body.size() never exceeds max_bytes, so the difference does not wrap. For example, with max
  // 10, a body of 8 and a chunk of 3: 3 > 2, so the transfer is refused.
  if (n > t->request->max_bytes - t->body.size()) {
    t->too_long = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  t->body.append(data, n);
  if (t->request->on_chunk) t->request->on_chunk(n);
  return n;
}

}  // namespace

HttpResponse http_get(const HttpRequest& request) {
  static std::once_flag global_init;
  // curl_global_init must not race with other libcurl setup; once_flag makes the first caller run
  // it once.
  std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  // The owning pointers free the handle and the header list on every exit, including the throws
  // below.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw HttpError("libcurl could not start a transfer");
  const std::string accept = "Accept: " + request.accept;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, accept.c_str()), curl_slist_free_all);
  const std::string agent = std::string(AppIdentity::kProductName) + "/" + std::string(AppIdentity::kVersion);
  // The same protocol list is applied to redirects, so a redirect cannot switch to a scheme the
  // first request could not use.
  const char* protocols = request.allow_insecure_localhost ? "https,http" : "https";

  Transfer t{&request, curl.get(), {}, false, false};
  char error[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS time-outs
  // An empty string makes libcurl offer every encoding it supports and decode the body, so
  // on_write and max_bytes see decoded bytes.
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  // The buffer is zeroed beforehand, so error[0] shows whether libcurl wrote a message; otherwise
  // the code's generic text is used.
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  const CURLcode rc = curl_easy_perform(c);
  if (t.too_long) {
    throw HttpError("GET " + request.url + " answered more than " + std::to_string(request.max_bytes) + " bytes");
  }
  if (rc != CURLE_OK) {
    throw HttpError("GET " + request.url + " failed: " + (error[0] ? error : curl_easy_strerror(rc)));
  }
  t.start();  // an empty body still starts and finishes
  HttpResponse response;
  // CURLINFO_RESPONSE_CODE writes a long, which is why HttpResponse::status is a long.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  response.body = std::move(t.body);
  return response;
}

}  // namespace matwise::update
