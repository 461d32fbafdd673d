/*
 * Keeps a list of allowed origins with any trailing slashes removed and compares a request's
 * Origin header against it whole. decorate adds Vary: Origin to every answer, and for an allowed
 * origin it echoes that origin and allows credentials. preflight builds a 204 through decorate and
 * adds the methods, headers and cache time, so its caller checks allowed first.
 */
#include "http/cors.hpp"

#include <algorithm>

namespace matwise::http {
namespace {

std::string normalise(std::string_view origin) {
  std::string s(origin);
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

Cors::Cors(std::vector<std::string> allowed_origins) {
  for (auto& o : allowed_origins) origins_.push_back(normalise(o));
}

bool Cors::allowed(std::string_view origin) const {
  // Only the configured side is normalised: an incoming origin ending in a slash never matches.
  return std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

bool Cors::is_preflight(const Request& req) const {
  return req.method == "OPTIONS" && req.header("origin") && req.header("access-control-request-method");
}

void Cors::decorate(const Request& req, Response& res) const {
  auto origin = req.header("origin");
  // Answers differ by origin, so caches must key on it even when we refuse.
  res.headers.emplace_back("Vary", "Origin");
  if (!origin || !allowed(*origin)) return;
  res.set_header("Access-Control-Allow-Origin", std::string(*origin));
  res.set_header("Access-Control-Allow-Credentials", "true");
}

Response Cors::preflight(const Request& req) const {
  Response res;
  res.status = 204;
  decorate(req, res);
  res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
  auto asked = req.header("access-control-request-headers");
  // Whatever headers the browser asks for are permitted; without that list the answer names the
  // two the API reads.
  res.set_header("Access-Control-Allow-Headers", asked ? std::string(*asked) : "Authorization, Content-Type");
  res.set_header("Access-Control-Max-Age", "600");
  return res;
}

}  // namespace matwise::http
