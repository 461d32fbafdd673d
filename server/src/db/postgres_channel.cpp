/*
 * Relays short text payloads between server instances through PostgreSQL LISTEN/NOTIFY on a
 * connection owned by one background thread. send and the destructor only touch the outbox and
 * flags under the mutex and then signal the thread through an eventfd. The thread connects and
 * listens, sleeps in poll on the eventfd and the socket, sends queued payloads with pg_notify,
 * then hands incoming notifications on its channel to the receiver. When the link drops it retries
 * once per second.
 */
#include "db/postgres_channel.hpp"

#include <libpq-fe.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace matwise::db {
namespace {

// PostgreSQL refuses NOTIFY payloads of 8000 bytes or more.
constexpr std::size_t kMaxPayload = 7999;
// Payloads waiting while the database is away; the oldest go first.
constexpr std::size_t kMaxOutbox = 10000;
constexpr int kRetryMs = 1000;

// Owns one libpq connection and the channel name it listens on; closing happens in reset and the
// destructor.
struct Link {
  PGconn* conn = nullptr;
  std::string channel;
  Link() = default;
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  ~Link() { reset(); }
  void reset() {
    if (conn) PQfinish(conn);
    conn = nullptr;
  }
  bool ok() const { return conn && PQstatus(conn) == CONNECTION_OK; }
};

bool command(PGconn* conn, const std::string& sql) {
  PGresult* r = PQexec(conn, sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  PQclear(r);
  return ok;
}

// Connects and listens; an empty link when the database cannot be reached.
void connect(Link& link, const std::string& url, const std::string& name) {
  link.conn = PQconnectdb(url.c_str());
  if (PQstatus(link.conn) != CONNECTION_OK) {
    // The message never repeats the connection string, which may hold a password.
    spdlog::warn("live relay: cannot reach PostgreSQL: {}", PQerrorMessage(link.conn));
    PQfinish(link.conn);
    link.conn = nullptr;
    return;
  }
  PGresult* r = PQexec(link.conn, "SELECT current_schema()");
  std::string schema = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "";
  PQclear(r);
  // With name "live" and schema "public" the channel is "live_public"; if the schema query fails
  // it is "live_".
  link.channel = name + "_" + schema;
  // LISTEN takes an identifier, not a parameter, so the name is quoted; quoting keeps its case
  // equal to the text pg_notify gets in notify.
  char* quoted = PQescapeIdentifier(link.conn, link.channel.c_str(), link.channel.size());
  const bool ok = quoted && command(link.conn, std::string("LISTEN ") + quoted);
  if (quoted) PQfreemem(quoted);
  if (!ok) {
    spdlog::warn("live relay: LISTEN failed: {}", PQerrorMessage(link.conn));
    PQfinish(link.conn);
    link.conn = nullptr;
  }
}

bool notify(Link& link, const std::string& payload) {
  const char* values[2] = {link.channel.c_str(), payload.c_str()};
  // The channel travels as a bound parameter, which pg_notify takes as text, so no quoting is
  // needed here.
  PGresult* r = PQexecParams(link.conn, "SELECT pg_notify($1, $2)", 2, nullptr, values, nullptr, nullptr, 0);
  const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
  PQclear(r);
  return ok;
}

}  // namespace

PostgresChannel::PostgresChannel(std::string url, std::string name, Receiver receiver)
    : url_(std::move(url)), name_(std::move(name)), receiver_(std::move(receiver)) {
  wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_fd_ < 0) throw std::runtime_error("live relay: eventfd failed");
  // The thread starts last, after every member it reads is initialised.
  thread_ = std::thread([this] { run(); });
}

PostgresChannel::~PostgresChannel() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  // The eventfd is closed only after join, since the thread polls it until it returns.
  thread_.join();
  ::close(wake_fd_);
}

void PostgresChannel::send(std::string payload) {
  if (payload.size() > kMaxPayload) {
    spdlog::warn("live relay: a {}-byte message is too long to cross instances", payload.size());
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // When 10,000 payloads are waiting, the oldest is dropped to make room.
    if (outbox_.size() >= kMaxOutbox) outbox_.pop_front();
    outbox_.push_back(std::move(payload));
  }
  wake();
}

bool PostgresChannel::listening() const {
  std::lock_guard lock(mutex_);
  return listening_;
}

void PostgresChannel::wake() {
  const std::uint64_t one = 1;
  // Adds 1 to the eventfd counter; the descriptor is non-blocking, so a full counter never blocks
  // send.
  [[maybe_unused]] auto n = ::write(wake_fd_, &one, sizeof one);
}

void PostgresChannel::run() {
  Link link;
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    if (!link.ok()) {
      link.reset();
      connect(link, url_, name_);
      std::lock_guard lock(mutex_);
      listening_ = link.ok();
    }
    // poll skips a negative descriptor, so without a link only the wake signal or the 1 s retry
    // timeout ends the wait.
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {link.ok() ? PQsocket(link.conn) : -1, POLLIN, 0}};
    ::poll(fds, 2, link.ok() ? -1 : kRetryMs);
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      // Reading resets the eventfd counter so the next poll blocks again.
      [[maybe_unused]] auto n = ::read(wake_fd_, &count, sizeof count);
    }
    if (!link.ok()) continue;

    std::deque<std::string> out;
    {
      std::lock_guard lock(mutex_);
      // Swapping under the lock lets pg_notify run without holding the mutex, so send never waits
      // on the database.
      out.swap(outbox_);
    }
    for (const auto& payload : out) {
      // The first failure ends this batch; the payloads left in out are discarded with the local
      // deque.
      if (!notify(link, payload)) break;
    }
    // Reads whatever arrived on the socket; a false result means the link is gone, and the next
    // pass reconnects.
    if (!PQconsumeInput(link.conn)) {
      spdlog::warn("live relay: lost PostgreSQL: {}", PQerrorMessage(link.conn));
      link.reset();
      continue;
    }
    while (PGnotify* n = PQnotifies(link.conn)) {
      // Only notifications on this channel reach the receiver; each one is freed either way.
      if (link.channel == n->relname) {
        try {
          receiver_(n->extra);
        } catch (const std::exception& e) {
          spdlog::warn("live relay: a message could not be delivered: {}", e.what());
        }
      }
      PQfreemem(n);
    }
  }
}

}  // namespace matwise::db
