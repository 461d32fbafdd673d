/*
 * Gives a few demo members a jiu-jitsu sport profile and federation licence numbers. Each fixed
 * entry names a person either by account e-mail or by first and last name within the academy of
 * the given join code. seed_demo_athletes resolves each entry to a user id, skips anyone who
 * already has a sport profile or a licence, and writes the profile and licences in one
 * transaction. Expiry dates are counted from the day of seeding.
 */
#include "app/demo_athletes.hpp"

#include <spdlog/spdlog.h>

#include <chrono>
#include <optional>
#include <vector>

#include "athletes/store.hpp"
#include "users/store.hpp"
#include "util/dates.hpp"

namespace matwise::app {
namespace {

using namespace std::chrono;

struct Card {
  const char* federation;
  const char* number;
  // Days from today to the expiry; none for a card without one.
  std::optional<int> expires_in_days;
};

struct Athlete {
  // The demo student's account, else a member of the academy by name.
  const char* email;
  const char* first_name;
  const char* last_name;
  athletes::ProfileTexts profile;
  std::vector<Card> cards;
};

// Built on the first call and kept for the life of the process; each entry gives either an e-mail
// or a first and last name, never both.
const std::vector<Athlete>& demo_athletes() {
  static const std::vector<Athlete> list = {
      {"student@matwise.example", nullptr, nullptr,
       {"Ceinture bleue depuis deux ans, je m'entraîne quatre fois par semaine et je prépare mon premier Open.",
        "Tirer en garde, casser la posture, chercher le balayage en garde papillon ou le triangle. Au sol, rester "
        "patient et remonter au dos dès qu'il se tourne.",
        "Joueur de garde"},
       {{"cfjjb", "2024118736", std::nullopt}, {"ibjjf", "IB-558204", 240}}},
      {nullptr, "Léa", "Martin",
       {"Compétitrice en gi et en no-gi, catégorie -64 kg.",
        "Passer la garde par pression, s'installer en montée ou en knee on belly, finir par une clé de bras ou un "
        "étranglement depuis le dos.",
        "Passeuse, jeu de pression"},
       {{"cfjjb", "2023094412", std::nullopt}, {"ibjjf", "IB-430917", -45}}},
      {nullptr, "Hugo", "Bernard",
       {"Violette, ancien judoka : je cherche la projection puis le contrôle au sol.",
        "Gagner la saisie, projeter ou faire tomber, puis passer vite en côté et enchaîner vers la montée.",
        "Projections et jeu de pression"},
       {{"ibjjf", "IB-377251", 410}}},
  };
  return list;
}

// Today is the UTC date from the system clock, not the date in the academy's zone. day_in(-45)
// gives the ISO date 45 days before it, so that card has already expired when seeded.
std::string day_in(int days) {
  const year_month_day ymd(floor<std::chrono::days>(system_clock::now()) + std::chrono::days(days));
  return util::Day{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day()))}
      .iso();
}

// Only a validated member of a non-deleted academy with that code, himself not deleted, matches;
// when names repeat, the lowest user id wins.
constexpr const char* kMember = R"(
  SELECT u.id FROM academy_memberships m JOIN academies a ON a.id = m.academy_id JOIN users u ON u.id = m.user_id
  WHERE a.join_code = ? AND a.deleted_at IS NULL AND m.status = 'validated' AND u.deleted_at IS NULL
    AND u.first_name = ? AND u.last_name = ?
  ORDER BY u.id LIMIT 1)";

// Yields a row when the user has either a sport profile or a licence; the user id is bound twice,
// once for each EXISTS.
constexpr const char* kHasRecords = R"(
  SELECT 1 AS one WHERE EXISTS (SELECT 1 FROM sport_profiles WHERE user_id = ?)
                     OR EXISTS (SELECT 1 FROM federation_licenses WHERE user_id = ?))";

}  // namespace

void seed_demo_athletes(db::Database& db, const std::string& join_code) {
  const auto added = db.transaction([&](db::Connection& c) {
    // Without the jjb sport row nothing is seeded and the count stays 0.
    const auto sport = c.query_one("SELECT id FROM sports WHERE slug = 'jjb'");
    if (!sport) return 0;
    int count = 0;
    for (const auto& a : demo_athletes()) {
      std::optional<std::int64_t> user_id;
      // An e-mail entry looks the account up directly, and a name entry goes through kMember.
      if (a.email) {
        if (const auto u = users::find_by_email(c, a.email)) user_id = u->id;
      } else if (const auto r = c.query_one(kMember, {join_code, std::string(a.first_name), std::string(a.last_name)})) {
        user_id = r->int64("id");
      }
      // Unresolved people and anyone with earlier records are skipped, which also keeps a second
      // run from adding anything.
      if (!user_id || c.query_one(kHasRecords, {*user_id, *user_id})) continue;
      athletes::upsert_sport_profile(c, *user_id, sport->int64("id"), a.profile);
      for (const auto& card : a.cards) {
        const auto federation = athletes::find_federation(c, card.federation);
        // An unknown federation slug drops only that card; the person still counts as added.
        if (!federation) continue;
        std::optional<std::string> expires;
        if (card.expires_in_days) expires = day_in(*card.expires_in_days);
        athletes::upsert_licence(c, *user_id, federation->id, card.number, expires);
      }
      ++count;
    }
    return count;
  });
  // Nothing is logged on a run that added no one.
  if (added > 0) spdlog::info("demo athletes: {} members given a sport profile and licences", added);
}

}  // namespace matwise::app
