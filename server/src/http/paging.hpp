#pragma once

#include <cstdint>

#include "http/context.hpp"

namespace matwise::http {

struct Paging {
  std::int64_t page = 1;
  std::int64_t per_page = 0;
  std::int64_t offset() const { return (page - 1) * per_page; }
};

// `page` and the page size (`limit`, or `per_page`) of a paged list from the
// query string. Absent values take the defaults; a size above `max_per_page`
// is cut to it; anything but a positive whole number answers 400 with the
// parameter named.
Paging read_paging(const RequestContext& ctx, std::int64_t default_per_page, std::int64_t max_per_page);

// A positive whole number from the query string, the fallback when absent,
// or a 400 naming the parameter.
std::int64_t positive_query(const RequestContext& ctx, const char* name, std::int64_t fallback,
                            std::int64_t max = 1'000'000'000);

// A record id the query string must carry (`academy_id`): 400 naming the
// parameter when it is absent or not a positive whole number.
std::int64_t required_id_query(const RequestContext& ctx, const char* name);

}  // namespace matwise::http
