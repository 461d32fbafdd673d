#include "http/security_headers.hpp"

namespace matwise::http {
namespace {

// Everything but connect-src, which names the request's own host.
constexpr std::string_view kDocumentHead =
    "default-src 'self'; script-src 'self'; img-src 'self' data: blob:; font-src 'self'; "
    "object-src 'none'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'; style-src 'self'";

// A JSON answer opened as a page must not run or load anything.
constexpr std::string_view kApiPolicy = "default-src 'none'; frame-ancestors 'none'";
// Files of the client: framing is all there is to forbid. A fetch directive
// here would also bind a script started as a worker.
constexpr std::string_view kFilePolicy = "frame-ancestors 'none'";

// The Host header goes into the policy, so only a plain host[:port] or
// [v6]:port may: anything else could add sources or directives.
bool is_plain_host(std::string_view host) {
  if (host.empty() || host.size() > 261) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

bool carries_credentials(const Request& req) {
  const auto path = req.path();
  return req.header("authorization") || req.header("cookie") || path == "/api/auth" ||
         path.starts_with("/api/auth/");
}

}  // namespace

SecurityHeaders::SecurityHeaders(std::vector<std::string> extra_connect_sources) {
  for (const auto& s : extra_connect_sources) connect_extra_ += " " + s;
}

void SecurityHeaders::add_document_policy(const Request& req, Response& res, std::string_view style_hashes) const {
  std::string policy(kDocumentHead);
  if (!style_hashes.empty()) {
    policy += ' ';
    policy += style_hashes;
  }
  // 'self' covers ws: and wss: of the page's host only in newer browsers.
  policy += "; connect-src 'self'";
  if (auto host = req.header("host"); host && is_plain_host(*host)) {
    policy += " ws://";
    policy += *host;
    policy += " wss://";
    policy += *host;
  }
  policy += connect_extra_;
  res.set_header("Content-Security-Policy", std::move(policy));
}

void SecurityHeaders::apply(const Request& req, Response& res, bool api) const {
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
  // For browsers that predate frame-ancestors.
  res.set_header("X-Frame-Options", "DENY");
  if (!res.header("Content-Security-Policy")) {
    res.set_header("Content-Security-Policy", std::string(api ? kApiPolicy : kFilePolicy));
  }
  // A shared cache or the browser's disk must not keep one person's data.
  if (api && carries_credentials(req)) res.set_header("Cache-Control", "no-store");
}

}  // namespace matwise::http
