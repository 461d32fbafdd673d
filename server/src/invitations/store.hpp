#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/database.hpp"

// The invitations table.
namespace matwise::invitations {

struct Invitation {
  std::int64_t id = 0;
  std::int64_t academy_id = 0;
  std::string email;
  std::string role;    // owner / professor
  std::string status;  // pending / accepted / revoked / expired
  std::int64_t invited_by = 0;
  std::string expires_at;
  std::optional<std::string> accepted_at;
  std::string created_at;
  std::string updated_at;
};

struct NewInvitation {
  std::int64_t academy_id = 0;
  std::string email;
  std::string role;
  std::int64_t invited_by = 0;
  std::string token_hash;
  std::string expires_at;
};

// Raises conflict("invitation_pending") when that person already has an open one there.
std::int64_t insert(db::Connection& c, const NewInvitation& invitation);
std::optional<Invitation> find(db::Connection& c, std::int64_t academy_id, std::int64_t id);
std::optional<Invitation> find_by_token_hash(db::Connection& c, const std::string& token_hash);
std::optional<Invitation> find_pending(db::Connection& c, std::int64_t academy_id, const std::string& email);
// Newest first; `status` filters when given.
std::vector<Invitation> list(db::Connection& c, std::int64_t academy_id, const std::optional<std::string>& status);
// Pending invitations of the academy whose time ran out become expired.
void expire_stale(db::Connection& c, std::int64_t academy_id);

void set_role(db::Connection& c, std::int64_t id, const std::string& role);
void set_status(db::Connection& c, std::int64_t id, const std::string& status);
void renew_token(db::Connection& c, std::int64_t id, const std::string& token_hash, const std::string& expires_at);
void mark_accepted(db::Connection& c, std::int64_t id, std::int64_t user_id);
void remove(db::Connection& c, std::int64_t id);

}  // namespace matwise::invitations
