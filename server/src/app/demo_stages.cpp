/*
 * Creates three fixed workshops for the demo academy in one transaction, unless it already has
 * any. Each workshop row is inserted first, then its dates, places and themes are attached by its
 * id. Dates count local days from the Monday two weeks after this week's Monday, in the academy's
 * time zone. Participants are drawn from validated students in user id order.
 */
#include "app/demo_stages.hpp"

#include <spdlog/spdlog.h>

#include <chrono>
#include <vector>

#include "academies/store.hpp"
#include "attendance/calendar.hpp"
#include "classes/zone.hpp"
#include "db/time.hpp"
#include "stages/store.hpp"

namespace matwise::app {
namespace {

using namespace std::chrono;

// A null email, phone or link leaves the matching stage field unset.
struct Workshop {
  const char* title;
  const char* description;
  std::int64_t price_cents;
  const char* status;
  const char* access;
  const char* email;
  const char* phone;
  const char* link;
  // Days from the Monday after next, local start hour, length in hours.
  std::vector<std::pair<int, int>> days;
  // Each date ends this many hours after its start. The first workshop runs 10:00 to 13:00 local.
  int length_hours;
  std::vector<stages::PlaceInput> places;
  std::vector<std::string> themes;
  // How many students to add; 0 leaves the workshop without participants.
  int participants;
};

stages::PlaceInput place(const char* address, const char* city) {
  return {std::string(address), std::string(city), std::string("France")};
}

const std::vector<Workshop>& workshops() {
  static const std::vector<Workshop> list = {
      {"Stage intensif : garde De La Riva et berimbolo",
       "Deux matinées avec Rafael Nogueira, ceinture noire 4e degré, pour construire une garde De La Riva solide : "
       "placement des crochets, off-balance, berimbolo et reprise du dos. Chaque séance finit par des situations "
       "spécifiques et un temps de questions. Ouvert à toutes les ceintures, kimono obligatoire.",
       6000, "validated", "public", "stages@rhone-jjb.example", "+33 4 78 62 19 40",
       "https://rafael-nogueira-bjj.example", {{5, 10}, {6, 10}}, 3,
       {place("27 Rue Garibaldi", "Lyon"), place("Gymnase Jean-Jaurès, 12 Avenue Jean-Jaurès", "Villeurbanne")},
       {"Garde De La Riva", "Berimbolo", "Reprise du dos", "Off-balance"}, 8},
      {"Préparation compétition : stratégie et gestion du temps",
       "Une soirée réservée aux membres de l'académie qui préparent l'Open de Lyon : lecture des règles, gestion "
       "du score et du temps, échauffement d'avant-combat et rounds chronométrés arbitrés par Thiago.",
       2500, "validated", "internal", "contact@rhone-jjb.example", nullptr, nullptr, {{16, 19}}, 2,
       {place("14 Boulevard de la Croix-Rousse", "Lyon")},
       {"Règles et arbitrage", "Gestion du score", "Rounds chronométrés"}, 5},
      {"Stage no-gi : entrées en jambes et heel hooks",
       "Proposition de stage no-gi sur une journée : entrées en jambes depuis la garde assise, contrôle de la "
       "position 50/50, heel hooks et défenses, avec un accent sur la sécurité à l'entraînement.",
       4500, "pending", "public", "stages@rhone-jjb.example", "+33 4 78 62 19 40", nullptr, {{33, 14}}, 4,
       {place("27 Rue Garibaldi", "Lyon")}, {"Entrées en jambes", "Heel hooks", "Défenses de clés de jambe"}, 0},
  };
  return list;
}

}  // namespace

void seed_demo_stages(db::Database& db, const std::string& join_code) {
  const auto added = db.transaction([&](db::Connection& c) {
    const auto academy = academies::find_by_join_code(c, join_code);
    if (!academy) return 0;
    // Any existing stage stops the seeding, so a rerun adds nothing.
    if (c.query_one("SELECT 1 AS x FROM stages WHERE academy_id = ?", {academy->id})) return 0;
    std::vector<std::int64_t> students;
    for (const auto& r : c.query("SELECT user_id FROM academy_memberships WHERE academy_id = ? AND role = 'student'"
                                 " AND status = 'validated' ORDER BY user_id",
                                 {academy->id})) {
      students.push_back(r.int64("user_id"));
    }
    const auto& zone = academy->time_zone;
    const auto today = classes::local_time(zone, system_clock::now()).day;
    // The offsets 5, 6, 16 and 33 fall on Saturday and Sunday of that week, the Wednesday of the
    // next week, and a Saturday four weeks after base.
    const auto base = attendance::add_days(attendance::monday_of(today), 14);
    int n = 0;
    for (const auto& w : workshops()) {
      stages::StageRow s;
      s.academy_id = academy->id;
      s.title = w.title;
      s.description = w.description;
      s.price_cents = w.price_cents;
      s.status = w.status;
      s.access = w.access;
      if (w.email) s.contact_email = std::string(w.email);
      if (w.phone) s.contact_phone = std::string(w.phone);
      if (w.link) s.instructor_link = std::string(w.link);
      s.created_by = academy->owner_id;
      const auto id = stages::insert(c, s);
      std::vector<stages::DateInput> dates;
      for (const auto& [offset, hour] : w.days) {
        // Each local day and hour becomes a UTC instant in the academy's zone; the end is that
        // instant plus length_hours.
        const auto start = classes::local_instant(zone, attendance::add_days(base, offset), hours(hour));
        dates.push_back({db::format_utc(start), db::format_utc(start + hours(w.length_hours))});
      }
      stages::replace_dates(c, id, dates);
      stages::replace_locations(c, id, w.places);
      stages::replace_themes(c, id, w.themes);
      // Every third member from a different start for each workshop.
      for (int i = 0; i < w.participants && !students.empty(); ++i) {
        stages::add_participant(c, id, students[(static_cast<std::size_t>(n) + 3 * static_cast<std::size_t>(i)) %
                                                students.size()]);
      }
      // n counts the workshops and also shifts where each one's participants start.
      ++n;
    }
    return n;
  });
  if (added) spdlog::info("demo academy: {} workshops", added);
}

}  // namespace matwise::app
