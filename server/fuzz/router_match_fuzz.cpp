// http::Router::match over any method and path, with a router holding the
// shapes the API uses: literals beside parameters at the same depth, deep
// nesting, and one method per pattern as well as several.
//
// Input: the first byte picks the method, the rest is the path as sent.
// Besides not crashing, a match must be explainable: the chosen route's
// literals equal the decoded segments and each parameter holds the decoded
// (non-empty) segment in its place.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/router.hpp"

namespace {

using matwise::http::Response;
using matwise::http::Router;

struct Pattern {
  const char* method;
  const char* path;
};

constexpr Pattern kPatterns[] = {
    {"GET", "/api/config"},
    {"POST", "/api/auth/login"},
    {"POST", "/api/auth/login/verify-mfa"},
    {"POST", "/api/auth/refresh"},
    {"GET", "/api/auth/verify-email"},
    {"GET", "/api/users/me"},
    {"GET", "/api/users/{id}"},
    {"PATCH", "/api/users/{id}"},
    {"GET", "/api/academies"},
    {"POST", "/api/academies"},
    {"POST", "/api/academies/draft"},
    {"POST", "/api/academies/join"},
    {"GET", "/api/academies/{id}"},
    {"PUT", "/api/academies/{id}"},
    {"DELETE", "/api/academies/{id}"},
    {"POST", "/api/academies/{id}/photo/presign"},
    {"GET", "/api/academies/{academyId}/invitations/{id}"},
    {"PUT", "/api/academies/{academyId}/users/{userId}/validate"},
    {"PUT", "/api/academies/{academyId}/users/{userId}/block"},
    {"DELETE", "/api/academies/{academyId}/users/{userId}/owner-managed"},
    {"PUT", "/api/academies/{academyId}/owners/switch-main"},
    {"GET", "/api/classes/today"},
    {"GET", "/api/classes/{id}"},
    {"GET", "/api/classes/{id}/attendance"},
    {"POST", "/api/{kind}/{id}/{action}"},
};

constexpr const char* kMethods[] = {"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS", "get"};

std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> out;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return out;
  for (std::size_t start = 0;;) {
    const auto slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

const Router& router() {
  static const Router r = [] {
    Router built;
    for (std::size_t i = 0; i < std::size(kPatterns); ++i) {
      // The handler names its route through the status, so the check below
      // knows which pattern won.
      built.add(kPatterns[i].method, kPatterns[i].path, [i](auto&) {
        Response res;
        res.status = static_cast<int>(i);
        return res;
      });
    }
    return built;
  }();
  return r;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view method = kMethods[data[0] % std::size(kMethods)];
  const std::string_view path(reinterpret_cast<const char*>(data) + 1, size - 1);

  const auto match = router().match(method, path);

  for (std::size_t i = 0; i < match.allowed.size(); ++i) {
    for (std::size_t j = i + 1; j < match.allowed.size(); ++j) check(match.allowed[i] != match.allowed[j]);
  }
  if (!match.handler) {
    check(match.params.empty());
    return 0;
  }
  check(std::find(match.allowed.begin(), match.allowed.end(), method) != match.allowed.end());

  // Which route answered, then its segments against the decoded path.
  matwise::http::Request request;
  matwise::http::RequestContext ctx(request, "en", {}, std::nullopt, std::nullopt);
  const auto index = static_cast<std::size_t>((*match.handler)(ctx).status);
  check(index < std::size(kPatterns));
  check(kPatterns[index].method == method);

  const auto pattern = split(kPatterns[index].path);
  const auto raw = split(path);
  check(pattern.size() == raw.size());
  std::size_t param = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const auto decoded = matwise::http::percent_decode(raw[i], false);
    check(decoded.has_value());
    if (pattern[i].front() == '{') {
      check(param < match.params.size());
      const auto& [name, value] = match.params[param++];
      check(name == pattern[i].substr(1, pattern[i].size() - 2));
      check(!value.empty() && value == *decoded);
    } else {
      check(pattern[i] == *decoded);
    }
  }
  check(param == match.params.size());
  return 0;
}
