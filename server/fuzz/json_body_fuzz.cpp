// The JSON body as a handler reads it: RequestContext::json_object(), then
// what handlers may do with an accepted body (look fields up, copy it, write
// it back out; the last two recurse once per nesting level). A refused body
// must be refused with an ApiError 400; any other exception or a crash is a
// fault. The refusals are checked both ways against the parser: an accepted
// body is within kMaxJsonDepth, and a body refused as malformed is not JSON,
// is deeper than that, or holds a NUL byte (where the parser stops reading).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "http/context.hpp"
#include "http/error.hpp"

namespace {

using nlohmann::json;

void check(bool ok) {
  if (!ok) std::abort();
}

// Without recursion, so the oracle survives the inputs it judges.
int depth_of(const json& root) {
  int deepest = 0;
  std::vector<std::pair<const json*, int>> todo{{&root, root.is_structured() ? 1 : 0}};
  while (!todo.empty()) {
    const auto [value, depth] = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, depth);
    if (!value->is_structured()) continue;
    for (const auto& child : *value) {
      if (child.is_structured()) todo.emplace_back(&child, depth + 1);
    }
  }
  return deepest;
}

void use_body(const json& body) {
  check(body.is_object());
  check(depth_of(body) <= matwise::http::kMaxJsonDepth);
  for (const auto& [key, value] : body.items()) {
    if (value.is_string()) (void)value.get<std::string>().size();
    if (value.is_number_integer()) (void)value.get<std::int64_t>();
  }
  const json copy = body;
  check(copy == body);
  (void)body.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  matwise::http::Request request;
  request.method = "POST";
  request.target = "/api/fuzz";
  request.body.assign(reinterpret_cast<const char*>(data), size);
  const matwise::http::RequestContext ctx(request, "en", {}, std::nullopt, std::nullopt);
  try {
    use_body(ctx.json_object());
  } catch (const matwise::http::ApiError& e) {
    check(e.status() == 400);
    if (e.code() == "malformed_json") {
      const json parsed = json::parse(request.body, nullptr, /*allow_exceptions=*/false);
      check(parsed.is_discarded() || depth_of(parsed) > matwise::http::kMaxJsonDepth ||
            request.body.find('\0') != std::string::npos);
    }
  }
  return 0;
}
