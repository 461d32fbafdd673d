/*
 * Keeps the invitations table, using fixed SQL with ? placeholders and mapping rows through
 * from_row into Invitation. Lookups return std::optional, which is empty when no row matches. The
 * setters stamp updated_at with db::now_utc(). Status here is the stored one: expiry at read time
 * is left to callers, and expire_stale writes it for one academy at a time.
 */
#include "invitations/store.hpp"

#include "db/time.hpp"
#include "domain/error.hpp"

namespace matwise::invitations {
namespace {

// The shared column list, to which each finder appends its WHERE clause. token_hash is not
// selected, so it never leaves the store inside an Invitation.
constexpr const char* kSelect = R"(
  SELECT id, academy_id, email, role, status, invited_by, expires_at, accepted_at, created_at, updated_at
  FROM invitations)";

constexpr const char* kInsert = R"(
  INSERT INTO invitations (academy_id, email, role, invited_by, token_hash, expires_at)
  VALUES (?, ?, ?, ?, ?, ?) RETURNING id)";

// now is bound twice, once as the new updated_at and once as the cutoff. An expires_at equal to
// now also expires.
constexpr const char* kExpireStale = R"(
  UPDATE invitations SET status = 'expired', updated_at = ?
  WHERE academy_id = ? AND status = 'pending' AND expires_at <= ?)";

Invitation from_row(const db::Row& r) {
  Invitation i;
  i.id = r.int64("id");
  i.academy_id = r.int64("academy_id");
  i.email = r.text("email");
  i.role = r.text("role");
  i.status = r.text("status");
  i.invited_by = r.int64("invited_by");
  i.expires_at = r.text("expires_at");
  i.accepted_at = r.opt_text("accepted_at");
  i.created_at = r.text("created_at");
  i.updated_at = r.text("updated_at");
  return i;
}

// An absent row maps to nullopt.
std::optional<Invitation> one(std::optional<db::Row> row) {
  if (!row) return std::nullopt;
  return from_row(*row);
}

}  // namespace

std::int64_t insert(db::Connection& c, const NewInvitation& n) {
  if (find_pending(c, n.academy_id, n.email)) throw domain::conflict("invitation_pending");
  try {
    // RETURNING id makes query_one yield the new row, whose id is read directly.
    return c.query_one(kInsert, {n.academy_id, n.email, n.role, n.invited_by, n.token_hash, n.expires_at})
        ->int64("id");
  } catch (const db::Error& e) {
    // A unique violation from the insert is reported as the same conflict as the check above,
    // whichever constraint raised it. Other database errors propagate unchanged.
    if (e.kind() == db::Error::Kind::unique_violation) throw domain::conflict("invitation_pending");
    throw;
  }
}

std::optional<Invitation> find(db::Connection& c, std::int64_t academy_id, std::int64_t id) {
  return one(c.query_one(std::string(kSelect) + " WHERE academy_id = ? AND id = ?", {academy_id, id}));
}

std::optional<Invitation> find_by_token_hash(db::Connection& c, const std::string& token_hash) {
  return one(c.query_one(std::string(kSelect) + " WHERE token_hash = ?", {token_hash}));
}

std::optional<Invitation> find_pending(db::Connection& c, std::int64_t academy_id, const std::string& email) {
  return one(c.query_one(std::string(kSelect) + " WHERE academy_id = ? AND email = ? AND status = 'pending'",
                         {academy_id, email}));
}

std::vector<Invitation> list(db::Connection& c, std::int64_t academy_id, const std::optional<std::string>& status) {
  // ORDER BY id DESC puts the highest id first, so the most recently inserted row comes first.
  const auto rows = status ? c.query(std::string(kSelect) + " WHERE academy_id = ? AND status = ? ORDER BY id DESC",
                                     {academy_id, *status})
                           : c.query(std::string(kSelect) + " WHERE academy_id = ? ORDER BY id DESC", {academy_id});
  std::vector<Invitation> out;
  out.reserve(rows.size());
  for (const auto& r : rows) out.push_back(from_row(r));
  return out;
}

void expire_stale(db::Connection& c, std::int64_t academy_id) {
  const auto now = db::now_utc();
  c.execute(kExpireStale, {now, academy_id, now});
}

void set_role(db::Connection& c, std::int64_t id, const std::string& role) {
  c.execute("UPDATE invitations SET role = ?, updated_at = ? WHERE id = ?", {role, db::now_utc(), id});
}

void set_status(db::Connection& c, std::int64_t id, const std::string& status) {
  c.execute("UPDATE invitations SET status = ?, updated_at = ? WHERE id = ?", {status, db::now_utc(), id});
}

void renew_token(db::Connection& c, std::int64_t id, const std::string& token_hash, const std::string& expires_at) {
  c.execute("UPDATE invitations SET token_hash = ?, expires_at = ?, updated_at = ? WHERE id = ?",
            {token_hash, expires_at, db::now_utc(), id});
}

// Also stores the accepting user in accepted_by, a column that kSelect does not read back.
void mark_accepted(db::Connection& c, std::int64_t id, std::int64_t user_id) {
  const auto now = db::now_utc();
  c.execute("UPDATE invitations SET status = 'accepted', accepted_at = ?, accepted_by = ?, updated_at = ? WHERE id = ?",
            {now, user_id, now, id});
}

// Removes the row itself rather than changing its status.
void remove(db::Connection& c, std::int64_t id) { c.execute("DELETE FROM invitations WHERE id = ?", {id}); }

}  // namespace matwise::invitations
