/*
 * Carries out the invitation rules inside database transactions. Most operations first check that
 * the caller owns the academy, then load, change and re-read the record through store.hpp. Tokens
 * are random, and only their hash is stored. The plain token reaches the invitee only in the mail
 * queued in the same transaction. Reads pass through as_read, so a pending invitation past its
 * expiry reports "expired" even before expire_stale writes that.
 */
#include "invitations/service.hpp"

#include <chrono>

#include "academies/access.hpp"
#include "academies/store.hpp"
#include "auth/crypto.hpp"
#include "db/time.hpp"
#include "domain/error.hpp"
#include "http/error.hpp"
#include "i18n/messages.hpp"
#include "invitations/rules.hpp"
#include "mail/outbox.hpp"
#include "users/store.hpp"

namespace matwise::invitations {
namespace {

using academies::Role;

// kValidDays from now, as a database UTC text. It is used on create and on resend, so a resent
// link gets a full new period.
std::string expiry_from_now() {
  return db::format_utc(std::chrono::system_clock::now() + std::chrono::hours(24 * kValidDays));
}

// First and last name are joined by one space when both exist: "Ada" with an empty last name gives
// "Ada". With no name at all it falls back to the e-mail, or to an empty string when the account
// has none.
std::string full_name(const users::User& u) {
  auto name = u.first_name;
  if (!u.last_name.empty()) name += (name.empty() ? "" : " ") + u.last_name;
  return name.empty() ? u.email.value_or("") : name;
}

// Written into the transaction that made the token, so the mail goes exactly
// when the invitation exists. In the invitee's language when they have an
// account, else the inviter's.
void mail_invitation(db::Connection& c, const Invitation& inv, std::int64_t inviter_id, const std::string& token,
                     const std::string& web_app_url) {
  const auto academy = academies::find(c, inv.academy_id);
  const auto inviter = users::find_by_id(c, inviter_id);
  const auto invitee = users::find_by_email(c, inv.email);
  // With neither account found, the mail falls back to "fr".
  const std::string lang = invitee ? invitee->lang : inviter ? inviter->lang : std::string("fr");
  // The plain token goes only into this link, while the database keeps its hash.
  const auto link = web_app_url + "/accept-invitation?token=" + token;
  const i18n::Vars vars = {
      {"inviter", inviter ? full_name(*inviter) : std::string("Matwise")},
      {"academy", academy ? academy->name : std::string()},
      {"role", i18n::text(lang, inv.role == "owner" ? "mail.invitation.role_owner" : "mail.invitation.role_professor")},
      {"link", link},
      {"days", std::to_string(kValidDays)},
  };
  mail::enqueue(c, mail::Mail{inv.email, i18n::text(lang, "mail.invitation.subject", vars),
                              i18n::text(lang, "mail.invitation.body", vars)});
}

// Overlays the effective status on a copy without writing it back.
Invitation as_read(Invitation inv) {
  inv.status = effective_status(inv.status, inv.expires_at, db::now_utc());
  return inv;
}

Invitation found(db::Connection& c, std::int64_t academy_id, std::int64_t id) {
  auto inv = find(c, academy_id, id);
  if (!inv) throw domain::not_found();
  return as_read(std::move(*inv));
}

// Returns false when the academy row is missing, so then only an administrator may invite owners.
bool is_main_owner(db::Connection& c, const http::Caller& caller, std::int64_t academy_id) {
  const auto academy = academies::find(c, academy_id);
  return academy && academy->owner_id == caller.user_id;
}

void check_may_invite(db::Connection& c, const http::Caller& caller, std::int64_t academy_id, const std::string& role) {
  if (!may_invite(role, is_main_owner(c, caller, academy_id), caller.is_admin)) throw domain::forbidden();
}

// Gives the user the role in the academy, validated; an owner stays owner.
void grant(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, const std::string& role) {
  const auto existing = academies::find_membership(c, academy_id, user_id);
  if (!existing) {
    academies::insert_membership(c, academy_id, user_id, role, "validated");
  } else if (!(existing->role == "owner" && existing->status == "validated")) {
    academies::set_membership(c, academy_id, user_id, role, "validated");
  }
  // The academy becomes the user's home academy in every case, also for an owner who was already
  // there.
  academies::set_home_academy(c, user_id, academy_id);
}

}  // namespace

Invitation create(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const Request& request,
                  const std::string& web_app_url) {
  return db.transaction([&](db::Connection& c) {
    // Professors cannot invite at all. Among owners, check_may_invite then limits who may invite
    // co-owners.
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    check_may_invite(c, caller, academy_id, request.role);
    if (const auto invitee = users::find_by_email(c, request.email)) {
      const auto m = academies::find_membership(c, academy_id, invitee->id);
      // A validated member with the same role, or a validated owner, is a conflict. A validated
      // professor may still be invited as owner.
      if (m && m->status == "validated" && (m->role == request.role || m->role == "owner")) {
        throw domain::conflict("invitee_already_member");
      }
    }
    // An expired invitation no longer holds the place of the new one.
    expire_stale(c, academy_id);
    const auto token = auth::random_token();
    NewInvitation n;
    n.academy_id = academy_id;
    n.email = request.email;
    n.role = request.role;
    n.invited_by = caller.user_id;
    n.token_hash = auth::token_hash(token);
    n.expires_at = expiry_from_now();
    // insert raises conflict("invitation_pending") when this e-mail already has a pending
    // invitation in the academy.
    const auto id = insert(c, n);
    // Re-read so the returned record carries the database's id and timestamps.
    auto inv = found(c, academy_id, id);
    mail_invitation(c, inv, caller.user_id, token, web_app_url);
    return inv;
  });
}

std::vector<Invitation> list(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                             const std::optional<std::string>& status) {
  return db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    expire_stale(c, academy_id);
    return invitations::list(c, academy_id, status);
  });
}

Invitation get(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id) {
  return db.transaction(
      [&](db::Connection& c) {
        academies::require_academy_role(c, caller, academy_id, {Role::owner});
        return found(c, academy_id, id);
      },
      db::TxMode::read);
}

Invitation update(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id,
                  const Changes& changes, const std::string& web_app_url) {
  return db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    const auto inv = found(c, academy_id, id);
    // Touching an owner invitation at all, including a revoke or a resend, needs the right to
    // invite owners.
    check_may_invite(c, caller, academy_id, inv.role);
    // Accepted and revoked ones are history; an expired one may be sent anew.
    const bool reopen = inv.status == "expired" && changes.resend && !changes.revoke;
    if (inv.status != "pending" && !reopen) throw domain::conflict("invitation_not_pending");
    // The role change applies before revoke or resend, and also on a reopened invitation. The new
    // role needs its own right to invite.
    if (changes.role) {
      check_may_invite(c, caller, academy_id, *changes.role);
      set_role(c, id, *changes.role);
    }
    if (changes.revoke) {
      set_status(c, id, "revoked");
    } else if (changes.resend) {
      if (reopen) {
        // Reopening is refused while a pending invitation for the same e-mail exists, which keeps
        // the same one-pending rule that insert enforces.
        if (find_pending(c, academy_id, inv.email)) throw domain::conflict("invitation_pending");
        set_status(c, id, "pending");
      }
      // A fresh token replaces the stored hash, so earlier links stop matching, and the expiry
      // restarts from now.
      const auto token = auth::random_token();
      renew_token(c, id, auth::token_hash(token), expiry_from_now());
      // Re-read after renewal so the mail carries the current role.
      mail_invitation(c, found(c, academy_id, id), caller.user_id, token, web_app_url);
    }
    // Read after all the writes. With no change requested, it is the unchanged pending invitation.
    return found(c, academy_id, id);
  });
}

void remove(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id) {
  db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    const auto inv = found(c, academy_id, id);
    // The row is deleted whatever its status, once the caller may invite its role.
    check_may_invite(c, caller, academy_id, inv.role);
    invitations::remove(c, id);
  });
}

Invitation accept(db::Database& db, const http::Caller& caller, const std::string& token) {
  return db.transaction([&](db::Connection& c) {
    // No academy role is checked here. Holding the token and having the matching e-mail is what
    // lets the caller in.
    auto inv = find_by_token_hash(c, auth::token_hash(token));
    // An invitation whose academy no longer exists reads as not found.
    if (!inv || !academies::find(c, inv->academy_id)) throw http::ApiError(404, "invitation_not_found");
    const auto status = effective_status(inv->status, inv->expires_at, db::now_utc());
    // A pending invitation past its time gets 410, while an accepted or revoked one gets 409.
    if (status == "expired") throw http::ApiError(410, "invitation_expired");
    if (status != "pending") throw http::ApiError(409, "invitation_not_pending");
    const auto user = users::find_by_id(c, caller.user_id);
    // The account's e-mail is normalized before comparing, because the stored one was normalized
    // by read_request on create.
    if (!user || !user->email || users::normalize_email(*user->email) != inv->email) {
      throw http::ApiError(403, "invitation_other_email");
    }
    grant(c, inv->academy_id, caller.user_id, inv->role);
    mark_accepted(c, inv->id, caller.user_id);
    return found(c, inv->academy_id, inv->id);
  });
}

// Runs inside the caller's transaction. It returns the role only for a pending, unexpired
// invitation to the user's normalized e-mail, and marks that invitation accepted. It grants no
// membership itself.
std::optional<std::string> take_pending(db::Connection& c, std::int64_t academy_id, std::int64_t user_id) {
  const auto user = users::find_by_id(c, user_id);
  if (!user || !user->email) return std::nullopt;
  const auto inv = find_pending(c, academy_id, users::normalize_email(*user->email));
  if (!inv || effective_status(inv->status, inv->expires_at, db::now_utc()) != "pending") return std::nullopt;
  mark_accepted(c, inv->id, user_id);
  return inv->role;
}

}  // namespace matwise::invitations
