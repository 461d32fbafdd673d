/*
 * Carries out the graduation actions, each in one database transaction: access first, then the
 * sport and graduation lookups, the rule checks, the write and a refresh of the member's belt.
 * require_access turns rights into errors: a member the caller may not see answers not found, and
 * a read-only viewer answers forbidden. checked merges the body's problems with those of the rules
 * before it answers the fields to store.
 */
#include "graduations/service.hpp"

#include "domain/error.hpp"
#include "graduations/rules.hpp"
#include "http/error.hpp"
#include "sports/store.hpp"

namespace matwise::graduations {
namespace {

// The user, once the caller's rights over him are settled.
Member require_access(db::Connection& c, const http::Caller& caller, std::int64_t user_id, Access needed) {
  // A missing user and a user the caller has no ties to both answer not found, so the two cases
  // look the same to the caller.
  const auto member = find_member(c, user_id);
  if (!member) throw domain::not_found();
  const bool self = caller.user_id == user_id;
  // Ties are looked up only for a caller who is neither the user nor an admin, because either of
  // those already grants write.
  const auto granted = access(self, caller.is_admin, self || caller.is_admin ? Ties{} : ties(c, caller.user_id, user_id));
  if (granted == Access::none) throw domain::not_found();
  // A caller who may read but not write gets forbidden rather than not found.
  if (needed == Access::write && granted != Access::write) throw domain::forbidden();
  return *member;
}

// Checks the input against the sport and the member; answers the fields to store.
Fields checked(db::Connection& c, const Member& member, const std::optional<sports::Sport>& sport,
               const Input& input, http::FieldErrors errors) {
  // Callers pass no sport only together with a non-empty invalid_sport error, so the throw below
  // comes before sport is read.
  if (sport) {
    Facts facts;
    facts.sport_can_graduate = sport->can_graduate;
    // Empty when the sport does not know this belt, which problems reports as an unknown belt.
    facts.max_stripes = sports::max_stripes(c, sport->id, input.belt_color);
    facts.latest_day = latest_day(std::chrono::system_clock::now());
    // A stored birthday that does not parse leaves facts.birthday empty, and the birthday check is
    // skipped.
    if (member.birthday) facts.birthday = util::parse_day(*member.birthday);
    // Rule problems are added after any earlier ones on the same field: a wrong body sportId and
    // sport_no_belts can both sit under sportId.
    for (auto& [field, why] : problems({input.belt_color, input.stripes, input.date_awarded}, facts)) {
      auto& list = errors[field];
      list.insert(list.end(), why.begin(), why.end());
    }
  }
  if (!errors.empty()) throw http::ApiError::invalid_fields(std::move(errors));
  // Only the sport's id is kept, and the day is stored as its ISO text.
  return {sport->id, input.belt_color, input.stripes, input.date_awarded.iso(), input.awarded_by, input.notes};
}

http::FieldErrors invalid_sport() { return {{"sportId", {{"validation.invalid", {}}}}}; }

}  // namespace

std::vector<Graduation> list(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                             std::string_view sport_slug) {
  return db.transaction(
      [&](db::Connection& c) {
        require_access(c, caller, user_id, Access::read);
        const auto sport = sports::find_by_slug(c, sport_slug, "fr");
        // An unknown slug answers not found, just as an unseen member does.
        if (!sport) throw domain::not_found();
        return list_for(c, user_id, sport->id);
      },
      db::TxMode::read);
}

Graduation create(db::Database& db, const http::Caller& caller, std::int64_t user_id, std::string_view sport_slug,
                  const Input& input) {
  return db.transaction([&](db::Connection& c) {
    const auto member = require_access(c, caller, user_id, Access::write);
    const auto sport = sports::find_by_slug(c, sport_slug, "fr");
    if (!sport) throw domain::not_found();
    // The path names the sport; a body that says otherwise is a mistake.
    const auto fields =
        checked(c, member, sport, input, input.sport_id && *input.sport_id != sport->id ? invalid_sport() : http::FieldErrors{});
    const auto id = insert(c, user_id, fields);
    // The belt is refreshed inside the same transaction after each insert, update and removal.
    refresh_belt(c, user_id);
    return find(c, user_id, id);
  });
}

Graduation update(db::Database& db, const http::Caller& caller, std::int64_t user_id, std::int64_t id,
                  const Input& input) {
  return db.transaction([&](db::Connection& c) {
    const auto member = require_access(c, caller, user_id, Access::write);
    // The graduation is looked up by user and id together, and its current sport is the default
    // when the body names none.
    const auto existing = find(c, user_id, id);
    // A body sportId may move the graduation to another sport; an unknown id gives a sportId
    // problem rather than not found.
    const auto sport = sports::find_by_id(c, input.sport_id.value_or(existing.fields.sport_id), "fr");
    const auto fields = checked(c, member, sport, input, sport ? http::FieldErrors{} : invalid_sport());
    graduations::update(c, id, fields);
    refresh_belt(c, user_id);
    return find(c, user_id, id);
  });
}

void remove(db::Database& db, const http::Caller& caller, std::int64_t user_id, std::int64_t id) {
  db.transaction([&](db::Connection& c) {
    require_access(c, caller, user_id, Access::write);
    // The graduation is loaded by user and id before the delete, as update does.
    find(c, user_id, id);
    graduations::remove(c, id);
    refresh_belt(c, user_id);
  });
}

}  // namespace matwise::graduations
