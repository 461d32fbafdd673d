/*
 * Router compiles each pattern into literal and parameter segments when a route is added, refusing
 * malformed or duplicate declarations, and wraps every handler so nlohmann JSON errors become a
 * 400. match decodes the path, keeps every route whose segments fit, gathers their methods for 405
 * answers, and among those with the request's method picks the one whose literals come earliest.
 */
#include "http/router.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "http/error.hpp"

namespace matwise::http {
namespace {

std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> out;
  // Only one slash is trimmed at each end: "/" gives no segments, while "/a//b" gives "a", "",
  // "b".
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // A trailing slash names the same resource: /api/config/ is /api/config.
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const auto slash = path.find('/', start);
    // When slash is npos, slash - start wraps to a huge count, which substr clamps to the rest of
    // the path.
    out.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

// Only the exception's id is logged: the text of a parse error quotes the
// body, which may hold a password.
Response answer_json_errors(const Handler& handler, RequestContext& ctx) {
  try {
    return handler(ctx);
  } catch (const nlohmann::json::parse_error& e) {
    spdlog::warn("{} {}: JSON parse error {} answered 400", ctx.request().method, ctx.request().path(), e.id);
  } catch (const nlohmann::json::type_error& e) {
    spdlog::warn("{} {}: JSON type error {} answered 400", ctx.request().method, ctx.request().path(), e.id);
  } catch (const nlohmann::json::out_of_range& e) {
    spdlog::warn("{} {}: JSON range error {} answered 400", ctx.request().method, ctx.request().path(), e.id);
  }
  // Reached only after one of the three catches; any other exception, ApiError included, passes
  // through unchanged.
  throw ApiError::bad_request();
}

}  // namespace

void Router::add(std::string method, std::string_view pattern, Handler handler) {
  auto guarded = [handler = std::move(handler)](RequestContext& ctx) { return answer_json_errors(handler, ctx); };
  Route r{std::move(method), std::string(pattern), {}, std::move(guarded), {}};
  for (auto seg : split(pattern)) {
    // A segment is a parameter only when braces wrap all of it: "{}" becomes one with an empty
    // name, while "x{id}" throws.
    if (seg.size() >= 2 && seg.front() == '{' && seg.back() == '}') {
      r.segments.push_back({std::string(seg.substr(1, seg.size() - 2)), true});
    } else {
      if (seg.find_first_of("{}") != std::string_view::npos) {
        throw std::invalid_argument("bad route pattern: " + std::string(pattern));
      }
      r.segments.push_back({std::string(seg), false});
    }
  }
  // Duplicates compare the pattern text, so /a/{x} and /a/{y} are both accepted; match then keeps
  // the first, since an equal rank never replaces it.
  for (const auto& existing : routes_) {
    if (existing.method == r.method && existing.pattern == r.pattern) {
      throw std::invalid_argument("route declared twice: " + r.method + " " + r.pattern);
    }
  }
  routes_.push_back(std::move(r));
}

void Router::live(std::string_view pattern, LiveHandler handler) {
  // routes_.back() is the route just added, because add appends last or throws before appending.
  add("GET", pattern, [](RequestContext&) -> Response { throw ApiError(426, "upgrade_required").with_header("Upgrade", "websocket"); });
  routes_.back().live = std::move(handler);
}

Router::Match Router::match(std::string_view method, std::string_view path) const {
  const auto raw = split(path);
  std::vector<std::string> segs;
  segs.reserve(raw.size());
  for (auto s : raw) {
    auto decoded = percent_decode(s, false);
    // A malformed escape in any segment gives an empty Match, with no allowed methods either.
    if (!decoded) return {};
    segs.push_back(std::move(*decoded));
  }

  Match best;
  std::vector<bool> best_rank;
  for (const auto& route : routes_) {
    if (route.segments.size() != segs.size()) continue;
    std::vector<bool> rank;
    rank.reserve(segs.size());
    bool fits = true;
    for (std::size_t i = 0; i < segs.size() && fits; ++i) {
      const auto& s = route.segments[i];
      if (s.param) {
        fits = !segs[i].empty();
        rank.push_back(false);
      } else {
        fits = s.text == segs[i];
        rank.push_back(true);
      }
    }
    if (!fits) continue;
    // Methods are gathered before the method check, so a path fitted only by other methods yields
    // allowed without a handler.
    if (std::find(best.allowed.begin(), best.allowed.end(), route.method) == best.allowed.end()) {
      best.allowed.push_back(route.method);
    }
    if (route.method != method) continue;
    // vector<bool> compares lexicographically with true above false: for /api/classes/today, rank
    // {1,1,1} beats {1,1,0} of /api/classes/{id}, whichever was added first.
    if (best.handler && !(rank > best_rank)) continue;
    best.handler = &route.handler;
    best.live = route.live ? &route.live : nullptr;
    best_rank = std::move(rank);
    best.params.clear();
    for (std::size_t i = 0; i < segs.size(); ++i) {
      if (route.segments[i].param) best.params.emplace_back(route.segments[i].text, segs[i]);
    }
  }
  return best;
}

std::vector<Router::Listing> Router::routes() const {
  std::vector<Listing> out;
  out.reserve(routes_.size());
  for (const auto& route : routes_) {
    Listing l{route.method, route.pattern, {}};
    for (const auto& s : route.segments) {
      if (s.param) l.params.push_back(s.text);
    }
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace matwise::http
