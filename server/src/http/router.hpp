#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "http/context.hpp"
#include "http/request.hpp"

namespace matwise::http {

using Handler = std::function<Response(RequestContext&)>;
// Opens a live channel: checks the caller's right and names the topic the
// channel follows; refuses by throwing like a handler.
using LiveHandler = std::function<std::string(RequestContext&)>;

// Routes by method and path pattern; "{name}" matches one non-empty segment.
// When several patterns match, the one with literal segments earlier wins, so
// /api/classes/today is preferred to /api/classes/{id}.
//
// A JSON access error escaping a handler (a member read as the wrong type, a
// missing member read with at(), text parsed as JSON) comes from what the
// client sent, so it answers 400 bad_request rather than 500.
class Router {
 public:
  void add(std::string method, std::string_view pattern, Handler handler);
  void get(std::string_view p, Handler h) { add("GET", p, std::move(h)); }
  void post(std::string_view p, Handler h) { add("POST", p, std::move(h)); }
  void put(std::string_view p, Handler h) { add("PUT", p, std::move(h)); }
  void patch(std::string_view p, Handler h) { add("PATCH", p, std::move(h)); }
  void del(std::string_view p, Handler h) { add("DELETE", p, std::move(h)); }
  // A WebSocket endpoint; a plain GET of its address answers 426.
  void live(std::string_view pattern, LiveHandler handler);

  struct Match {
    const Handler* handler = nullptr;  // null when no route fits
    const LiveHandler* live = nullptr;  // set when the route is a live channel
    PathParams params;
    // Methods of the routes whose pattern fits the path (for 405 and Allow).
    std::vector<std::string> allowed;
  };

  // The path is matched segment by segment after percent-decoding each one.
  Match match(std::string_view method, std::string_view path) const;

  // A route as declared, for code that walks every endpoint (the hostile-input
  // sweep of the tests, documentation).
  struct Listing {
    std::string method;
    std::string pattern;              // "/api/users/{id}"
    std::vector<std::string> params;  // names of its {parameters}, in order
  };
  std::vector<Listing> routes() const;

 private:
  struct Segment {
    std::string text;
    bool param;
  };
  struct Route {
    std::string method;
    std::string pattern;
    std::vector<Segment> segments;
    Handler handler;
    LiveHandler live;
  };
  std::vector<Route> routes_;
};

}  // namespace matwise::http
