#pragma once

#include <nlohmann/json.hpp>

#include "http/request.hpp"

namespace matwise::http {

inline Response json_response(int status, const nlohmann::json& body) {
  Response r;
  r.status = status;
  r.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  // Replace invalid UTF-8 rather than fail: a stored text must never make a read answer 500.
  r.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return r;
}

// Every success answers {"data": payload}.
inline Response ok(const nlohmann::json& data, int status = 200) {
  return json_response(status, nlohmann::json{{"data", data}});
}

inline Response created(const nlohmann::json& data) { return ok(data, 201); }

inline Response no_content() {
  Response r;
  r.status = 204;
  return r;
}

}  // namespace matwise::http
