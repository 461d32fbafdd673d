/*
 * Enforces who may see and change workshops, with each public operation running in a single
 * transaction. Reads go through visible, so a workshop the caller cannot see is reported as not
 * found before any rights check. Writes then check edit rights, merge the input into the row with
 * apply, store the row and then its child lists, and re-read the result with find and details to
 * return a full view. validate_unattended is the only path that skips the caller checks.
 */
#include "stages/service.hpp"

#include <nlohmann/json.hpp>

#include "academies/access.hpp"
#include "domain/error.hpp"
#include "http/error.hpp"
#include "stages/rules.hpp"
#include "stages/store.hpp"

namespace matwise::stages {
namespace {

// The store's visibility rules need only the caller's id and administrator flag.
Reader reader_of(const http::Caller& caller) { return {caller.user_id, caller.is_admin}; }

// details creates an entry for every row it is given, so d[id] holds this row's details even when
// it has no children.
StageView view_of(db::Connection& c, StageRow row) {
  const auto id = row.id;
  auto d = details(c, {row});
  return {std::move(row), std::move(d[id])};
}

// The workshop as the caller may see it, else not found.
StageRow load_visible(db::Connection& c, const http::Caller& caller, std::int64_t id) {
  auto rows = visible(c, reader_of(caller), {}, id);
  if (rows.empty()) throw domain::not_found();
  return std::move(rows.front());
}

// Owners of the academy (and administrators, and the creator of its draft).
bool owns(db::Connection& c, const http::Caller& caller, std::int64_t academy_id) {
  // Any domain::Error from the role check counts as not owning, not only a refusal.
  try {
    academies::require_academy_role(c, caller, academy_id, {academies::Role::owner});
    return true;
  } catch (const domain::Error&) {
    return false;
  }
}

bool may_edit(db::Connection& c, const http::Caller& caller, const StageRow& s) {
  // The creator may edit whatever the academy; ownership is checked only when the workshop has an
  // academy.
  return caller.is_admin || s.created_by == caller.user_id || (s.academy_id && owns(c, caller, *s.academy_id));
}

// Applies the input to the row (the stored one on an update, a fresh one
// with the creation defaults), checking what the caller may write.
void apply(db::Connection& c, const http::Caller& caller, const StageInput& in, StageRow& s, const StageRow& stored) {
  // An input without an academy keeps the one already on the row.
  if (in.academy_id) s.academy_id = *in.academy_id;
  if (caller.is_admin) {
    // An administrator may keep the stored academy; moving the workshop to an academy that owns
    // refuses is reported as a field error on academyId.
    if (s.academy_id && s.academy_id != stored.academy_id && !owns(c, caller, *s.academy_id)) {
      throw http::ApiError::invalid_fields({{"academyId", {{"validation.invalid", {}}}}});
    }
  } else {
    // Someone who does not review workshops proposes them for an academy he owns.
    const bool kept = s.academy_id && s.academy_id == stored.academy_id;
    // A kept academy skips the ownership check, so a proposer who does not own it may still edit.
    // On creation the stored academy is empty, so ownership is always checked.
    if (!s.academy_id || (!kept && !owns(c, caller, *s.academy_id))) throw domain::forbidden();
  }
  s.title = in.title;
  s.description = in.description;
  s.price_cents = in.price_cents;
  if (in.status) s.status = *in.status;
  if (in.type) s.type = *in.type;
  if (in.access) s.access = *in.access;
  // Checked after status and type are applied, so the values compared are the ones that will be
  // stored. Example: a non-administrator sending "validated" for a workshop stored as "pending" is
  // refused.
  if (!caller.is_admin && (!may_set_status(s.status, stored.status) || !may_set_type(s.type, stored.type))) {
    throw domain::forbidden("stage_review_forbidden");
  }
  s.contact_email = in.contact_email;
  s.contact_phone = in.contact_phone;
  s.instructor_link = in.instructor_link;
}

void write_children(db::Connection& c, std::int64_t id, const StageInput& in) {
  // An absent list keeps the stored children; a list that is present, even empty, replaces them
  // all.
  if (in.dates) replace_dates(c, id, *in.dates);
  if (in.locations) replace_locations(c, id, *in.locations);
  if (in.themes) replace_themes(c, id, *in.themes);
}

}  // namespace

std::vector<StageView> list(db::Database& db, const http::Caller& caller, const Period& period) {
  return db.transaction(
      [&](db::Connection& c) {
        // The details of all rows are loaded together in a few queries, not one set per workshop.
        auto rows = visible(c, reader_of(caller), period);
        auto d = details(c, rows);
        std::vector<StageView> out;
        out.reserve(rows.size());
        for (auto& row : rows) {
          const auto id = row.id;
          out.push_back({std::move(row), std::move(d[id])});
        }
        return out;
      },
      db::TxMode::read);
}

StageView get(db::Database& db, const http::Caller& caller, std::int64_t id) {
  return db.transaction([&](db::Connection& c) { return view_of(c, load_visible(c, caller, id)); },
                        db::TxMode::read);
}

StageView create(db::Database& db, const http::Caller& caller, const StageInput& input, bool confirmed) {
  // Checked before any transaction opens.
  if (confirmed && !caller.is_admin) throw domain::forbidden();
  return db.transaction([&](db::Connection& c) {
    StageRow s;  // a proposal starts pending; a confirmed workshop validated
    if (confirmed) s.status = "validated";
    // Nothing is stored yet: only a proposal's own status and type pass for non-administrators.
    StageRow nothing;
    // With an empty stored row, may_set_status and may_set_type compare against empty values, and
    // no academy counts as kept.
    nothing.status = nothing.type = "";
    apply(c, caller, input, s, nothing);
    // The type is forced after apply and overrides any type sent, while the status set above is
    // only a default that the input may replace.
    if (confirmed) s.type = "confirmed";
    s.created_by = caller.user_id;
    // The children are written after the insert because they need the new id.
    s.id = insert(c, s);
    write_children(c, s.id, input);
    // Re-reading from the database returns the timestamps and values as stored.
    return view_of(c, *find(c, s.id));
  });
}

StageView update(db::Database& db, const http::Caller& caller, std::int64_t id, const StageInput& input) {
  return db.transaction([&](db::Connection& c) {
    // Visibility is checked before edit rights, so a workshop the caller cannot see answers not
    // found rather than forbidden.
    const auto stored = load_visible(c, caller, id);
    if (!may_edit(c, caller, stored)) throw domain::forbidden();
    auto s = stored;
    apply(c, caller, input, s, stored);
    stages::update(c, s);
    write_children(c, id, input);
    return view_of(c, *find(c, id));
  });
}

void remove(db::Database& db, const http::Caller& caller, std::int64_t id) {
  db.transaction([&](db::Connection& c) {
    const auto stored = load_visible(c, caller, id);
    if (!may_edit(c, caller, stored)) throw domain::forbidden();
    stages::remove(c, id);
  });
}

StageView request_hosting(db::Database& db, const http::Caller& caller, std::int64_t id, std::int64_t academy_id,
                          const std::string& message) {
  return db.transaction([&](db::Connection& c) {
    auto s = load_visible(c, caller, id);
    // Seeing the workshop is enough; the caller needs no edit right on it, only ownership of the
    // academy that asks.
    if (!owns(c, caller, academy_id)) throw domain::forbidden();
    // The request body is stored as JSON text holding the academy id and the message.
    add_request(c, id, academy_id, nlohmann::json{{"academyId", academy_id}, {"message", message}}.dump(),
                caller.user_id);
    // Only a pending workshop becomes requested; under any other status the request is still
    // recorded and the status is left as is.
    if (s.status == "pending") set_status(c, id, "requested");
    return view_of(c, *find(c, id));
  });
}

StageView validate(db::Database& db, const http::Caller& caller, std::int64_t id) {
  return db.transaction([&](db::Connection& c) {
    // Called for its not-found check alone: an invisible workshop answers not found before the
    // administrator check.
    load_visible(c, caller, id);
    if (!caller.is_admin) throw domain::forbidden();
    set_status(c, id, "validated");
    return view_of(c, *find(c, id));
  });
}

std::optional<StageRow> validate_unattended(db::Database& db, std::int64_t id) {
  return db.transaction([&](db::Connection& c) -> std::optional<StageRow> {
    // No visibility or role check applies here; an unknown id yields nothing and changes nothing.
    if (!find(c, id)) return std::nullopt;
    set_status(c, id, "validated");
    return find(c, id);
  });
}

}  // namespace matwise::stages
