#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "http/request.hpp"

namespace matwise::http {

// The authenticated caller. The auth module fills it from the bearer token;
// domain code reads the academy role from the database, never from here.
struct Caller {
  std::int64_t user_id = 0;
  bool is_admin = false;
  // The sign-in the token belongs to (logout ends it); 0 when not from a session.
  std::int64_t session_id = 0;
};

// Resolves a bearer token to its caller, or nothing when the token is not
// valid (expired, forged, revoked). Installed by the auth module.
using AuthResolver = std::function<std::optional<Caller>(std::string_view token)>;

// Deepest nesting of arrays and objects a JSON body may have. Parsing any
// depth is safe, but copying, comparing and writing a value recurse once per
// level, so a body of 100,000 nested arrays would overflow a worker's stack;
// no body the API reads comes near this.
inline constexpr int kMaxJsonDepth = 64;

using PathParams = std::vector<std::pair<std::string, std::string>>;

class RequestContext {
 public:
  RequestContext(const Request& request, std::string lang, PathParams params, std::optional<std::string> bearer_token,
                 std::optional<Caller> caller)
      : request_(request),
        lang_(std::move(lang)),
        params_(std::move(params)),
        bearer_token_(std::move(bearer_token)),
        caller_(std::move(caller)) {}

  const Request& request() const { return request_; }
  // One of the supported language codes, from the `lang` query parameter.
  const std::string& lang() const { return lang_; }
  const std::optional<std::string>& bearer_token() const { return bearer_token_; }
  const std::optional<Caller>& caller() const { return caller_; }
  // The caller, or a 401 failure when the request carries no valid token.
  const Caller& require_caller() const;

  // A path parameter by name ("id" of /api/classes/{id}), percent-decoded;
  // 400 when it is not UTF-8 or holds a NUL. Throws std::logic_error when the
  // route declares no such parameter (a programming error).
  const std::string& param(std::string_view name) const;
  // A path parameter that must be a positive integer; 404 otherwise, as no
  // record can have that id.
  std::int64_t id_param(std::string_view name) const;
  // A query parameter, percent-decoded; 400 when it is not UTF-8 or holds a NUL.
  std::optional<std::string> query(std::string_view name) const;

  // The body parsed as JSON; an empty body is null. 400 malformed_json when it
  // is not JSON, holds invalid UTF-8 or nests more than 64 arrays or objects;
  // 400 bad_request when a text holds a NUL character.
  nlohmann::json json() const;
  // The body as a JSON object (400 when it is anything else).
  nlohmann::json json_object() const;

 private:
  const std::string& raw_param(std::string_view name) const;

  const Request& request_;
  std::string lang_;
  PathParams params_;
  std::optional<std::string> bearer_token_;
  std::optional<Caller> caller_;
};

}  // namespace matwise::http
