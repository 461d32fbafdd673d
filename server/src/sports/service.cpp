/*
 * Wraps each store read in its own read-only transaction. grades first resolves the slug to a
 * sport and reads its grades in the same transaction.
 */
#include "sports/service.hpp"

#include "domain/error.hpp"

namespace matwise::sports {

std::vector<Sport> sports(db::Database& db, std::string_view lang) {
  return db.transaction([&](db::Connection& c) { return list_sports(c, lang); }, db::TxMode::read);
}

std::vector<Grade> grades(db::Database& db, std::string_view slug, std::string_view lang) {
  return db.transaction(
      [&](db::Connection& c) {
        const auto sport = find_by_slug(c, slug, lang);
        // Without this check an unknown slug would give an empty list, the same answer as a sport
        // without grades.
        if (!sport) throw domain::not_found();
        return grades_of(c, sport->id, lang);
      },
      db::TxMode::read);
}

std::vector<Federation> federations(db::Database& db) {
  return db.transaction([](db::Connection& c) { return list_federations(c); }, db::TxMode::read);
}

}  // namespace matwise::sports
