/*
 * Turns each parsed request into a response without touching sockets. handle resolves the language
 * and answers oversized requests and preflights. It routes everything else and turns any stray
 * exception into a localized 500, then adds CORS and security headers and logs the path, status
 * and time. route serves client files for non-API paths when a client directory is set. Otherwise
 * it matches the router, resolves the bearer token to a caller and runs the handler, mapping
 * ApiError and domain::Error to JSON error bodies. open_live and route_live do the same for
 * WebSocket handshakes.
 */
#include "http/dispatcher.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "http/envelope.hpp"
#include "http/error.hpp"

namespace matwise::http {
namespace {

std::optional<std::string> bearer_of(const Request& req) {
  auto h = req.header("authorization");
  if (!h) return std::nullopt;
  constexpr std::string_view prefix = "Bearer ";
  // The header must hold at least one character after the scheme. The scheme is compared
  // case-insensitively, so "bearer abc" gives "abc", and everything after it, spaces included, is
  // the token.
  if (h->size() <= prefix.size()) return std::nullopt;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>((*h)[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return std::nullopt;
  }
  return std::string(h->substr(prefix.size()));
}

// The sub-protocol that carries the access token, among those offered
// ("Sec-WebSocket-Protocol: chat, Bearer-eyJ…").
std::optional<std::string> bearer_protocol(const Request& req) {
  auto h = req.header("sec-websocket-protocol");
  if (!h) return std::nullopt;
  std::string_view rest = *h;
  // Each comma-separated entry is trimmed of spaces and tabs, and the first one longer than
  // "Bearer-" wins. It is returned whole because the handshake answer must name the exact protocol
  // offered.
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    auto item = rest.substr(0, comma);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    if (item.starts_with("Bearer-") && item.size() > 7) return std::string(item);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

// The API, and the one mailed link that has no /api prefix.
bool is_api(std::string_view path) {
  // API paths never go to the static files and get the API form of the security headers.
  return path == "/api" || path.starts_with("/api/") || path.starts_with("/auth/");
}

std::string join(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) {
    if (!out.empty()) out += ", ";
    out += s;
  }
  return out;
}

}  // namespace

Dispatcher::Dispatcher(Router router, DispatcherOptions options)
    : router_(std::move(router)),
      options_(std::move(options)),
      cors_(options_.cors_origins),
      security_(options_.csp_connect_sources) {
  // Without a client directory no StaticFiles exists, and route sends every path to the router.
  if (options_.client_dir) static_files_ = std::make_unique<StaticFiles>(*options_.client_dir);
}

Response Dispatcher::error_response(int status, std::string code, std::string key, const std::string& lang,
                                    i18n::Vars vars) const {
  return json_response(status, error_body(ApiError(status, std::move(code), {std::move(key), std::move(vars)}), lang));
}

std::size_t Dispatcher::max_body_bytes_for(std::string_view target) const {
  // The prefix is matched against the whole target. For example, with prefix "/api/uploads",
  // "/api/uploads/3" gets large_body_bytes and "/api/classes" gets max_body_bytes (1 MiB by
  // default). An empty prefix never applies.
  if (!options_.large_body_prefix.empty() && target.starts_with(options_.large_body_prefix)) {
    return options_.large_body_bytes;
  }
  return options_.max_body_bytes;
}

std::size_t Dispatcher::largest_body_bytes() const {
  // large_body_bytes raises the largest limit only when a prefix is set.
  return std::max(options_.max_body_bytes, options_.large_body_prefix.empty() ? 0 : options_.large_body_bytes);
}

Response Dispatcher::handle(const Request& req) const noexcept {
  const auto started = std::chrono::steady_clock::now();
  Response res;
  // The fallback is set before the try, so a failure while resolving the language still renders in
  // some language.
  std::string lang(i18n::kFallbackLanguage);
  try {
    if (auto l = req.query_param("lang")) lang = std::string(i18n::resolve_language(*l));
    // The size flags come first: such a request was not read in full and is never routed.
    if (req.headers_too_large) {
      res = error_response(431, "headers_too_large", "errors.headers_too_large", lang);
    } else if (req.body_too_large) {
      res = error_response(413, "body_too_large", "errors.body_too_large", lang,
                           {{"limit", std::to_string(max_body_bytes_for(req.target))}});
    } else if (cors_.is_preflight(req)) {
      // is_preflight has already required an Origin header, so the dereference has a value. An
      // origin off the list gets 403 rather than a preflight answer.
      res = cors_.allowed(*req.header("origin"))
                ? cors_.preflight(req)
                : error_response(403, "origin_not_allowed", "errors.origin_not_allowed", lang);
    } else {
      res = route(req, lang);
    }
  } catch (const std::exception& e) {
    spdlog::error("{} {} failed: {}", req.method, req.path(), e.what());
    res = error_response(500, "internal_error", "errors.internal", lang);
  } catch (...) {
    res = error_response(500, "internal_error", "errors.internal", lang);
  }
  // Decoration and logging have their own try, so a failure there still returns the response built
  // above and handle keeps its noexcept promise.
  try {
    cors_.decorate(req, res);
    security_.apply(req, res, is_api(req.path()));
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The path only: query strings and headers may carry tokens.
    spdlog::info("{} {} {} {:.2f}ms", req.method, req.path(), res.status, ms);
  } catch (...) {
  }
  return res;
}

Response Dispatcher::route(const Request& req, const std::string& lang) const {
  const auto path = req.path();
  if (!is_api(path) && static_files_) {
    // Only GET and HEAD reach the client files, and any other method gets 405 with an Allow
    // header.
    if (req.method != "GET" && req.method != "HEAD") {
      auto res = error_response(405, "method_not_allowed", "errors.method_not_allowed", lang);
      res.set_header("Allow", "GET, HEAD");
      return res;
    }
    auto result = static_files_->serve(req);
    switch (result.outcome) {
      case StaticFiles::Outcome::served:
        // Only a document gets the page policy, built with the hashes of its inline styles.
        if (result.document) security_.add_document_policy(req, result.response, result.style_hashes);
        return std::move(result.response);
      case StaticFiles::Outcome::bad_path:
        return error_response(400, "bad_path", "errors.bad_request", lang);
      case StaticFiles::Outcome::not_found:
        return error_response(404, "not_found", "errors.not_found", lang);
    }
  }

  auto match = router_.match(req.method, path);
  if (!match.handler) {
    // A path that matches under other methods gets 405 with Allow listing them, such as "GET,
    // POST"; a path that matches nothing gets 404.
    if (!match.allowed.empty()) {
      auto res = error_response(405, "method_not_allowed", "errors.method_not_allowed", lang);
      res.set_header("Allow", join(match.allowed));
      return res;
    }
    return error_response(404, "route_not_found", "errors.route_not_found", lang);
  }

  auto token = bearer_of(req);
  std::optional<Caller> caller;
  // With no resolver installed, every request is anonymous. An invalid token leaves the caller
  // empty rather than failing, and the handler decides through require_caller.
  if (token && options_.auth) caller = options_.auth(*token);
  RequestContext ctx(req, lang, std::move(match.params), std::move(token), std::move(caller));
  // Only ApiError and domain::Error become their own statuses here. Any other exception reaches
  // handle and becomes a 500.
  try {
    return (*match.handler)(ctx);
  } catch (const ApiError& e) {
    return failure(e, lang);
  } catch (const domain::Error& e) {
    return failure(ApiError::from(e), lang);
  }
}

Response Dispatcher::failure(const ApiError& e, const std::string& lang) const {
  auto res = json_response(e.status(), error_body(e, lang));
  // Extra headers such as Retry-After are appended after the content type.
  for (const auto& [name, value] : e.headers()) res.headers.emplace_back(name, value);
  return res;
}

LiveOpening Dispatcher::open_live(const Request& req) const noexcept {
  const auto started = std::chrono::steady_clock::now();
  LiveOpening out;
  std::string lang(i18n::kFallbackLanguage);
  try {
    if (auto l = req.query_param("lang")) lang = std::string(i18n::resolve_language(*l));
    out = route_live(req, lang);
  } catch (const std::exception& e) {
    spdlog::error("{} {} (live) failed: {}", req.method, req.path(), e.what());
    out = {std::nullopt, std::nullopt, error_response(500, "internal_error", "errors.internal", lang)};
  } catch (...) {
    out = {std::nullopt, std::nullopt, error_response(500, "internal_error", "errors.internal", lang)};
  }
  try {
    // Only a refusal, a plain HTTP answer, gets the API security headers here. An opened channel
    // is logged as 101.
    if (!out.topic) security_.apply(req, out.refusal, true);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The path only: the sub-protocol carries the access token.
    spdlog::info("{} {} {} {:.2f}ms", req.method, req.path(), out.topic ? 101 : out.refusal.status, ms);
  } catch (...) {
  }
  return out;
}

LiveOpening Dispatcher::route_live(const Request& req, const std::string& lang) const {
  // Live routes are always looked up as GET, whatever the request's method.
  auto match = router_.match("GET", req.path());
  // A path without a live handler is refused with 404 even when it has an ordinary route.
  if (!match.live) return {std::nullopt, std::nullopt, error_response(404, "route_not_found", "errors.route_not_found", lang)};
  auto protocol = bearer_protocol(req);
  // The token is the protocol minus its 7-character "Bearer-" prefix. Without such a protocol, the
  // Authorization header is used.
  auto token = protocol ? std::optional<std::string>(protocol->substr(7)) : bearer_of(req);
  std::optional<Caller> caller;
  if (token && options_.auth) caller = options_.auth(*token);
  RequestContext ctx(req, lang, std::move(match.params), std::move(token), std::move(caller));
  try {
    // The offered protocol goes back with the topic so the handshake answer can name it.
    return {(*match.live)(ctx), std::move(protocol), {}};
  } catch (const ApiError& e) {
    return {std::nullopt, std::nullopt, failure(e, lang)};
  } catch (const domain::Error& e) {
    return {std::nullopt, std::nullopt, failure(ApiError::from(e), lang)};
  }
}

}  // namespace matwise::http
