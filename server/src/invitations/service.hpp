#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "http/context.hpp"
#include "invitations/store.hpp"

// Owners invite professors and co-owners by e-mail; the invited person
// accepts with the link's token while signed in with that address.
namespace matwise::invitations {

struct Request {
  std::string email;  // trimmed, lower-cased, checked
  std::string role;   // owner / professor
};

struct Changes {
  std::optional<std::string> role;
  bool revoke = false;
  bool resend = false;  // a new link, mailed again, valid from now
};

// web_app_url: where the accept link points.
Invitation create(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const Request& request,
                  const std::string& web_app_url);
std::vector<Invitation> list(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                             const std::optional<std::string>& status);
Invitation get(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id);
Invitation update(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id,
                  const Changes& changes, const std::string& web_app_url);
void remove(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id);

// The invitation of the token becomes the caller's validated membership
// with its role; the caller's e-mail must be the invited one.
Invitation accept(db::Database& db, const http::Caller& caller, const std::string& token);

// A join by code from someone with an open invitation there: the role the
// invitation gives, or nothing. Marks the invitation accepted.
std::optional<std::string> take_pending(db::Connection& c, std::int64_t academy_id, std::int64_t user_id);

}  // namespace matwise::invitations
