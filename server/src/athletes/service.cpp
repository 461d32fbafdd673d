/*
 * Runs each athlete-record request inside one database transaction. It first works out how the
 * caller stands towards the user and turns that into 404 or 403 through the rules; only then does
 * it read the body or call the store. Listings use read transactions. Today's day in the given
 * zone is taken before the transaction opens and stamped onto each licence. The fighter profile
 * calls share one scope that limits ratings to the academies the caller may see.
 */
#include "athletes/service.hpp"

#include <chrono>

#include "athletes/json.hpp"
#include "athletes/rules.hpp"
#include "classes/zone.hpp"
#include "domain/error.hpp"
#include "graduations/store.hpp"
#include "sports/store.hpp"

namespace matwise::athletes {
namespace {

// How the caller stands towards a live user; not found when there is none.
Standing standing(db::Connection& c, const http::Caller& caller, std::int64_t user_id) {
  // Checked first, so an unknown user is a 404 before any standing is judged.
  if (!graduations::find_member(c, user_id)) throw domain::not_found();
  Standing s{caller.user_id == user_id, caller.is_admin, {}};
  // Ties cost a query and matter only for other callers, so they stay empty for oneself and
  // administrators.
  if (!s.self && !s.is_admin) s.ties = graduations::ties(c, caller.user_id, user_id);
  return s;
}

void require_private_records(db::Connection& c, const http::Caller& caller, std::int64_t user_id) {
  if (!reaches_private_records(standing(c, caller, user_id))) throw domain::not_found();
}

util::Day today_in(const std::string& zone) {
  return classes::local_time(zone, std::chrono::system_clock::now()).day;
}

Licence dated(Licence l, const util::Day& today) {
  // The store returns expired as false; it is set here against today.
  l.expired = expired(l.expires_at, today);
  return l;
}

// The ratings the caller may read: administrators see every academy, anyone
// else only those he is a validated member of. With an academy, the caller
// is the user, an administrator or one of its managers the user belongs to.
Scope fighter_scope(db::Connection& c, const http::Caller& caller, std::int64_t user_id,
                    std::optional<std::int64_t> academy_id) {
  const auto s = standing(c, caller, user_id);
  if (academy_id) {
    if (!academy_exists(c, *academy_id)) throw domain::not_found();
    // With an academy, being a manager of the user in that academy is enough, and
    // reaches_private_records is not asked. An unknown academy and a caller without rights both
    // answer not found.
    if (!s.self && !s.is_admin && !manages_in(c, caller.user_id, user_id, *academy_id)) throw domain::not_found();
  } else if (!reaches_private_records(s)) {
    throw domain::not_found();
  }
  Scope scope{user_id, academy_id, std::nullopt};
  // Every caller except administrators, the user himself included, sees only ratings in academies
  // where he is a validated member.
  if (!caller.is_admin) scope.viewer_id = caller.user_id;
  return scope;
}

}  // namespace

std::vector<SportProfile> list_sport_profiles(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                                              std::string_view lang) {
  return db.transaction(
      [&](db::Connection& c) {
        if (sport_profile_access(standing(c, caller, user_id)) == Access::none) throw domain::not_found();
        return sport_profiles(c, user_id, lang);
      },
      db::TxMode::read);
}

SportProfile save_sport_profile(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                                std::string_view sport_slug, http::BodyReader& body, std::string_view lang) {
  return db.transaction([&](db::Connection& c) {
    const auto granted = sport_profile_access(standing(c, caller, user_id));
    if (granted == Access::none) throw domain::not_found();
    // A reader who may not write gets 403 only after reaching the profile is settled, so other
    // callers still see 404.
    if (granted != Access::write) throw domain::forbidden();
    const auto sport = sports::find_by_slug(c, sport_slug, lang);
    if (!sport) throw domain::not_found();
    // The body is read after the sport lookup, so an unknown sport is a 404 even when the body is
    // also invalid.
    const auto texts = read_profile(body);
    body.finish();
    upsert_sport_profile(c, user_id, sport->id, texts);
    // The answer is built from the request rather than re-read, since the upsert writes exactly
    // these texts.
    return SportProfile{sport->slug, sport->name, texts.description, texts.gameplan, texts.game_style};
  });
}

std::vector<Licence> list_licences(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                                   const std::string& zone) {
  const auto today = today_in(zone);
  return db.transaction(
      [&](db::Connection& c) {
        require_private_records(c, caller, user_id);
        auto out = licences(c, user_id);
        for (auto& l : out) l = dated(std::move(l), today);
        return out;
      },
      db::TxMode::read);
}

Licence save_licence(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                     std::string_view federation_slug, http::BodyReader& body, const std::string& zone) {
  const auto today = today_in(zone);
  return db.transaction([&](db::Connection& c) {
    require_private_records(c, caller, user_id);
    const auto federation = find_federation(c, federation_slug);
    if (!federation) throw domain::not_found();
    const auto input = read_licence(body, federation->digits_only);
    body.finish();
    upsert_licence(c, user_id, federation->id, input.primary_identifier, input.expires_at);
    // Re-read so the answer carries the stored id and federation name. The row exists because the
    // upsert just wrote it in the same transaction.
    return dated(*find_licence(c, user_id, federation->id), today);
  });
}

void delete_licence(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                    std::string_view federation_slug) {
  db.transaction([&](db::Connection& c) {
    require_private_records(c, caller, user_id);
    const auto federation = find_federation(c, federation_slug);
    // An unknown federation and a user without a licence there give the same not found.
    if (!federation || !athletes::delete_licence(c, user_id, federation->id)) throw domain::not_found();
  });
}

TechniqueLists technique_stats(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                               std::optional<std::int64_t> academy_id) {
  return db.transaction(
      [&](db::Connection& c) {
        // The scope check runs before any rating is read.
        return sort_techniques(rated_techniques(c, fighter_scope(c, caller, user_id, academy_id)));
      },
      db::TxMode::read);
}

std::vector<TagWeight> tag_stats(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                                 std::optional<std::int64_t> academy_id) {
  return db.transaction(
      [&](db::Connection& c) { return tag_weights(c, fighter_scope(c, caller, user_id, academy_id)); },
      db::TxMode::read);
}

}  // namespace matwise::athletes
