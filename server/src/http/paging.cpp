/*
 * Reads positive whole numbers for paging and record ids from the query string, turning a
 * malformed value into a 400 that names the parameter.
 */
#include "http/paging.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "http/error.hpp"

namespace matwise::http {

std::int64_t positive_query(const RequestContext& ctx, const char* name, std::int64_t fallback, std::int64_t max) {
  const auto text = ctx.query(name);
  if (!text || text->empty()) return fallback;
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
  // from_chars must consume the whole text, so "12abc", "-3", "0", "+5" and a value beyond int64
  // all fail here.
  if (ec != std::errc() || end != text->data() + text->size() || n < 1) {
    throw ApiError::invalid_fields({{name, {{"validation.invalid", {}}}}});
  }
  return std::min(n, max);
}

std::int64_t required_id_query(const RequestContext& ctx, const char* name) {
  const auto text = ctx.query(name);
  if (!text || text->empty()) throw ApiError::invalid_fields({{name, {{"validation.required", {}}}}});
  // Presence is checked first so an absent id reports validation.required, and the fallback 0 can
  // never be returned.
  return positive_query(ctx, name, 0, std::numeric_limits<std::int64_t>::max());
}

Paging read_paging(const RequestContext& ctx, std::int64_t default_per_page, std::int64_t max_per_page) {
  Paging p;
  p.page = positive_query(ctx, "page", 1);
  // When both names are given, limit wins.
  const char* size_name = ctx.query("limit") ? "limit" : "per_page";
  p.per_page = positive_query(ctx, size_name, default_per_page, max_per_page);
  return p;
}

}  // namespace matwise::http
