// Live channels under load: how long one event takes to reach every one of
// thousands of open WebSockets, on one instance or through a second one.
//
//   matwise-live-bench serve --port P --data-dir DIR [--database-url URL]
//       the service with two extra routes: the channel GET /api/bench/live
//       and POST /api/bench/publish?seq=K, which publishes one event on it
//   matwise-live-bench measure --subscribe-port P --publish-port Q
//                              [--subscribers N] [--events E]
//       opens N channels on P, publishes E events through Q one after the
//       other, and prints the delivery latencies
//
// The two roles run as two processes, so the service's memory can be read
// apart from the clients'.

// Boost 1.74 Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app.hpp"
#include "http/envelope.hpp"
#include "http/server.hpp"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace matwise;

namespace {

// Pairs up arguments from argv[2] onward, since argv[1] is the role, e.g. "serve --port 8080
// --data-dir d" gives {--port: 8080, --data-dir: d}; a trailing flag without a value is dropped
// and a repeated flag keeps its last value.
std::map<std::string, std::string> read_flags(int argc, char** argv) {
  std::map<std::string, std::string> flags;
  for (int i = 2; i + 1 < argc; i += 2) flags[argv[i]] = argv[i + 1];
  return flags;
}

// Each subscriber holds one socket, so the soft descriptor limit is lifted to the hard limit; if
// either call fails the limit stays as it was and channels beyond it fail to open.
void raise_file_limit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Settings come from a lookup that answers from the flags instead of the environment; a missing
// --port or --data-dir makes at() throw, which main reports.
int serve(const std::map<std::string, std::string>& flags) {
  raise_file_limit();
  const auto port = flags.at("--port");
  const auto data_dir = flags.at("--data-dir");
  // An empty URL makes the lookup report the variable as absent, so load_settings keeps its own
  // default.
  const auto url = flags.count("--database-url") ? flags.at("--database-url") : "";
  auto settings = config::load_settings([&](const char* name) -> std::optional<std::string> {
    const std::string_view n(name);
    if (n == "MATWISE_DATA_DIR") return data_dir;
    if (n == "MATWISE_DATABASE_URL" && !url.empty()) return url;
    if (n == "MATWISE_PORT") return port;
    if (n == "MATWISE_LOG_LEVEL") return "warn";
    return std::nullopt;
  });
  spdlog::set_level(spdlog::level::warn);
  auto database = app::open_database(settings);
  // Declared before build_dispatcher so the publish handler can capture it by reference; the
  // handler reads it only when a request arrives, after assignment, and serve's frame outlives the
  // server because run_until_signal blocks.
  std::shared_ptr<http::Dispatcher> dispatcher;
  dispatcher = app::build_dispatcher(settings, *database, {}, [&dispatcher](http::Router& r) {
    r.live("/api/bench/live", [](http::RequestContext&) { return std::string("bench"); });
    r.post("/api/bench/publish", [&dispatcher](http::RequestContext& ctx) {
      // A request without seq publishes sequence number 0.
      dispatcher->hub()->publish("bench", R"({"event":"bench","seq":)" + ctx.query("seq").value_or("0") + "}");
      return http::no_content();
    });
  });
  http::ServerOptions options;
  options.port = static_cast<unsigned short>(std::stoi(port));
  options.threads = settings.threads;
  options.workers = settings.workers;
  // Leaves room for the default 10000 subscribers plus the publish connections.
  options.max_connections = 20000;
  http::HttpServer server(dispatcher, options);
  server.start();
  std::cout << "listening " << server.port() << std::endl;
  server.run_until_signal();
  return 0;
}

// One subscriber: connects, then reads until the end, noting when each
// event's sequence number arrived.
struct Subscriber : std::enable_shared_from_this<Subscriber> {
  websocket::stream<beast::tcp_stream> ws;
  beast::flat_buffer buffer;
  // The stream owns the socket; each pending handler holds a shared_ptr to the Subscriber, which
  // keeps it alive between reads.
  explicit Subscriber(net::io_context& io) : ws(io) {}
};

// State shared by the io thread and the main thread: main writes sent[k] before publishing event k
// and polls received without locking, while latencies_ms is guarded by mutex.
struct Run {
  std::vector<Clock::time_point> sent;
  std::vector<std::vector<double>> latencies_ms;  // per event
  // Atomics cannot be copied or moved, so this vector is sized once in the constructor and never
  // resized.
  std::vector<std::atomic<int>> received;
  std::atomic<int> open{0}, failed{0};
  std::mutex mutex;
  explicit Run(int events) : sent(events), latencies_ms(events), received(events) {}
};

// Each completed read re-arms the next one, so one chain of reads runs per subscriber; any read
// error ends that chain.
void read_next(const std::shared_ptr<Subscriber>& s, Run& run) {
  s->ws.async_read(s->buffer, [s, &run](beast::error_code ec, std::size_t) {
    if (ec) return;
    const auto now = Clock::now();
    const auto text = beast::buffers_to_string(s->buffer.data());
    // Emptying the buffer keeps the next message from being appended to this one.
    s->buffer.consume(s->buffer.size());
    const auto at = text.find("\"seq\":");
    if (at != std::string::npos) {
      // Parses the digits after the 6-character "seq": key, e.g. {"event":"bench","seq":12} gives
      // 12.
      const int seq = std::atoi(text.c_str() + at + 6);
      // A number outside the events sent is ignored rather than used as an index.
      if (seq >= 0 && seq < static_cast<int>(run.sent.size())) {
        const double ms = std::chrono::duration<double, std::milli>(now - run.sent[seq]).count();
        {
          std::lock_guard lock(run.mutex);
          run.latencies_ms[seq].push_back(ms);
        }
        run.received[seq]++;
      }
    }
    read_next(s, run);
  });
}

// Runs on the io thread (posted from measure), so the push into `all` never races with the loop.
void open_channel(net::io_context& io, unsigned short port, Run& run, std::vector<std::shared_ptr<Subscriber>>& all) {
  auto s = std::make_shared<Subscriber>(io);
  all.push_back(s);
  beast::get_lowest_layer(s->ws).async_connect(
      tcp::endpoint(net::ip::make_address("127.0.0.1"), port), [s, port, &run](beast::error_code ec) {
        // Failures are counted so the batch wait in measure can end without waiting for its
        // deadline.
        if (ec) return void(run.failed++);
        s->ws.async_handshake("127.0.0.1:" + std::to_string(port), "/api/bench/live", [s, &run](beast::error_code ec) {
          if (ec) return void(run.failed++);
          run.open++;
          read_next(s, run);
        });
      });
}

// A blocking one-shot HTTP/1.1 POST on its own io_context, over a fresh connection per event; only
// the 204 that serve's handler answers counts as success.
bool publish(unsigned short port, int seq) {
  net::io_context io;
  beast::tcp_stream stream(io);
  beast::error_code ec;
  stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), ec);
  if (ec) return false;
  beast::http::request<beast::http::empty_body> req(beast::http::verb::post,
                                                    "/api/bench/publish?seq=" + std::to_string(seq), 11);
  req.set(beast::http::field::host, "127.0.0.1");
  beast::http::write(stream, req, ec);
  beast::flat_buffer buffer;
  beast::http::response<beast::http::string_body> res;
  if (!ec) beast::http::read(stream, buffer, res, ec);
  return !ec && res.result_int() == 204;
}

// Nearest rank with rounding, index = round(p/100 × (n−1)): with 5 values, p=50 gives index 2 and
// p=99 gives 3.96+0.5 → 4, the largest; empty input gives 0. The vector is taken by value so
// sorting leaves the caller's copy alone.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

int measure(const std::map<std::string, std::string>& flags) {
  raise_file_limit();
  const auto sub_port = static_cast<unsigned short>(std::stoi(flags.at("--subscribe-port")));
  const auto pub_port = static_cast<unsigned short>(std::stoi(flags.at("--publish-port")));
  const int subscribers = flags.count("--subscribers") ? std::stoi(flags.at("--subscribers")) : 10000;
  const int events = flags.count("--events") ? std::stoi(flags.at("--events")) : 50;

  net::io_context io;
  Run run(events);
  std::vector<std::shared_ptr<Subscriber>> all;
  all.reserve(subscribers);
  // Keeps io.run from returning before the first batch is posted.
  auto guard = net::make_work_guard(io);
  std::thread loop([&io] { io.run(); });
  // Channels open in batches, so the listener's backlog never overflows.
  for (int opened = 0; opened < subscribers;) {
    // Batches of up to 500, e.g. 1200 subscribers open as 500, 500, then 200.
    const int batch = std::min(500, subscribers - opened);
    net::post(io, [&, batch] {
      for (int i = 0; i < batch; ++i) open_channel(io, sub_port, run, all);
    });
    opened += batch;
    // Each batch waits up to 30 s for every channel in it to end up opened or failed.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (run.open + run.failed < opened && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Any channel that did not open stops the run before publishing; resetting the guard and
  // stopping io lets the loop thread return despite pending reads, so join does not hang.
  if (run.open < subscribers) {
    std::cerr << "live bench: only " << run.open << " of " << subscribers << " channels opened\n";
    guard.reset();
    io.stop();
    loop.join();
    return 1;
  }
  // The server subscribes each channel just after its handshake answer.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // every collects each delivery's latency; completion holds, per event delivered to all
  // subscribers, its slowest delivery.
  std::vector<double> every, completion;
  int complete = 0;
  for (int k = 0; k < events; ++k) {
    // Stamped before publishing, so no delivery of event k can be timed against an unset value.
    run.sent[k] = Clock::now();
    if (!publish(pub_port, k)) {
      std::cerr << "live bench: publishing failed\n";
      break;
    }
    // Events go out one after another: the next is published only once all subscribers have it or
    // 10 s have passed.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (run.received[k] < subscribers && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Deliveries of event k that arrive after this copy are left out of every.
    std::lock_guard lock(run.mutex);
    auto& l = run.latencies_ms[k];
    every.insert(every.end(), l.begin(), l.end());
    // An event counts as complete only when every subscriber reported it.
    if (static_cast<int>(l.size()) == subscribers) {
      ++complete;
      completion.push_back(*std::max_element(l.begin(), l.end()));
    }
  }
  guard.reset();
  io.stop();
  loop.join();
  // Prints subscribers, events, complete events, then p50 and p99 of all deliveries and p50 and
  // p99 of completion times, in milliseconds.
  std::printf("%d %d %d %.2f %.2f %.2f %.2f\n", subscribers, events, complete, percentile(every, 50),
              percentile(every, 99), percentile(completion, 50), percentile(completion, 99));
  // A publish failure or any incomplete event gives exit status 1.
  return complete == events ? 0 : 1;
}

}  // namespace

// Exceptions from either role, such as a missing flag or a number stoi cannot parse, are printed
// and give 1; an unknown or missing role gives 2.
int main(int argc, char** argv) {
  const std::string role = argc > 1 ? argv[1] : "";
  try {
    if (role == "serve") return serve(read_flags(argc, argv));
    if (role == "measure") return measure(read_flags(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "live bench: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: matwise-live-bench serve|measure [flags] (see the top of bench/live_fanout.cpp)\n";
  return 2;
}
