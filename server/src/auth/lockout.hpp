#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"
#include "http/error.hpp"

// When repeated failures make a caller wait.
//
// A lock on the account alone would let anyone keep its owner out with a few
// wrong passwords every quarter hour, and a lock on the address alone lets a
// guesser with many addresses go on for ever. Sign-in and second-factor
// checks therefore count each failure three times:
//
//  - per account and address together: 5 failures in 15 minutes lock that
//    pair for 1 minute, and each further lock lasts twice as long as the last
//    (2, 4, 8 … capped at 1 hour) until the pair has been quiet for a day or
//    signs in. This is the lock a guesser meets, and it never touches the
//    owner at their own address.
//  - per address across accounts: 20 failures in 15 minutes lock the address
//    for 15 minutes, growing the same way up to an hour, so one address
//    cannot spray a common password over many accounts.
//  - per account across addresses: 10 failures in 15 minutes slow the
//    account down for 30 seconds, growing to at most 5 minutes, so many
//    addresses together still guess slowly. Addresses the account has signed
//    in from before (kept 60 days) are neither counted nor slowed here, so a
//    crowd of strangers cannot keep the owner out of their own sign-in; a new
//    address of the owner waits a few minutes at worst.
//
// Volume limits on mail and sign-up use one counter with a fixed lock.
// Subjects are stored as keyed hashes, never as e-mails or addresses.
namespace matwise::auth::lockout {

using Clock = std::chrono::system_clock;
using namespace std::chrono_literals;

struct Limit {
  std::string_view action;          // part of the hashed subject: "login:pair", …
  int max_failures;                 // reaching it locks
  std::chrono::seconds window;      // failures older than this are forgotten
  std::chrono::seconds first_lock;  // the first lock; each next one doubles
  std::chrono::seconds max_lock;
  std::chrono::seconds memory;  // how long a quiet subject keeps its count of locks
};

struct Scheme {
  Limit pair;
  Limit address;
  Limit account;
};

inline constexpr Scheme kSignIn{
    {"login:pair", 5, 15min, 1min, 1h, 24h},
    {"login:address", 20, 15min, 15min, 1h, 24h},
    {"login:account", 10, 15min, 30s, 5min, 24h},
};
inline constexpr Scheme kSecondFactor{
    {"mfa:pair", 5, 15min, 1min, 1h, 24h},
    {"mfa:address", 20, 15min, 15min, 1h, 24h},
    {"mfa:account", 10, 15min, 30s, 5min, 24h},
};
inline constexpr Limit kSignUpAddress{"signup:address", 20, 1h, 1h, 1h, 0s};
inline constexpr Limit kVerifyMailAccount{"verify-mail:account", 5, 1h, 1h, 1h, 0s};
inline constexpr Limit kVerifyMailAddress{"verify-mail:address", 20, 1h, 1h, 1h, 0s};
inline constexpr Limit kResetMailAccount{"reset-mail:account", 5, 1h, 1h, 1h, 0s};
inline constexpr Limit kResetMailAddress{"reset-mail:address", 20, 1h, 1h, 1h, 0s};

// How long an account's sign-in from an address keeps the address known.
inline constexpr std::chrono::seconds kKnownAddressFor = std::chrono::days(60);

// The lock that follows `locks_before` earlier ones: first_lock doubled that
// many times, at most max_lock.
std::chrono::seconds lock_duration(const Limit& limit, int locks_before);

// "15m30s", "15m", "2h": the forms the client reads. Under a minute rounds up
// to "1m", so nobody is told to come back before the lock ends.
std::string format_wait(long seconds);

// A lock that a failure started: its length and the counter that set it.
struct Lock {
  long seconds;
  std::string_view action;
};

// One sign-in or second-factor attempt under a scheme: `account` names the
// account as typed (an e-mail, or a user id), `user_id` the account when it
// exists (for its known addresses).
class Attempt {
 public:
  Attempt(std::string_view key, const Scheme& scheme, std::string_view account, std::string_view address,
          std::optional<std::int64_t> user_id);

  // Seconds still to wait before trying, if any counter is locked.
  std::optional<long> wait(db::Connection& c, Clock::time_point now = Clock::now()) const;
  // Counts a failure; the longest lock it started, if any.
  std::optional<Lock> fail(db::Connection& c, Clock::time_point now = Clock::now()) const;
  // The right secret: the pair starts afresh. The account's count stays, as
  // the owner's success says nothing about the strangers behind it.
  void succeed(db::Connection& c) const;
  // A completed sign-in: the address becomes known to the account. Not on a
  // password alone when a second factor follows, or whoever holds the
  // password could exempt each of their addresses from the account counter.
  void remember(db::Connection& c, Clock::time_point now = Clock::now()) const;

 private:
  bool known(db::Connection& c, Clock::time_point now) const;

  const Scheme& scheme_;
  std::string pair_, address_, account_;
  std::optional<std::string> known_;
};

// 429 `rate_limited` with Retry-After and the wait as the client reads it.
http::ApiError rate_limited(long seconds);

// A volume limit on one subject (sign-ups per address, mails per address).
std::optional<long> wait(db::Connection& c, std::string_view key, const Limit& limit, std::string_view subject,
                         Clock::time_point now = Clock::now());
std::optional<long> count(db::Connection& c, std::string_view key, const Limit& limit, std::string_view subject,
                          Clock::time_point now = Clock::now());

}  // namespace matwise::auth::lockout
