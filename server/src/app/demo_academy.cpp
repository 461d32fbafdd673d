/*
 * Builds the demo academy once, then hands its join code to the other demo seeders.
 * seed_demo_academy runs one transaction that finds the demo owner and reuses the academy if it is
 * already there. Otherwise it creates the academy with its sports, two addresses, a logo, and
 * memberships for the professors and the listed students. The other seeders run after that
 * transaction, keyed by the returned code, so they run again on every start. Demo people are users
 * built from the fixed Person table with e-mails made by ascii_slug, and each insert first looks
 * for an existing row.
 */
#include "app/demo_academy.hpp"

#include <spdlog/spdlog.h>

#include <cctype>
#include <string_view>
#include <utility>

#include "academies/rules.hpp"
#include "academies/store.hpp"
#include "addresses/service.hpp"
#include "app/demo_athletes.hpp"
#include "app/demo_attendance.hpp"
#include "app/demo_classes.hpp"
#include "app/demo_members.hpp"
#include "app/demo_graduations.hpp"
#include "app/demo_materials.hpp"
#include "app/demo_picture.hpp"
#include "app/demo_ratings.hpp"
#include "app/demo_stages.hpp"
#include "files/file_store.hpp"
#include "users/store.hpp"
#include "util/change.hpp"

namespace matwise::app {
namespace {

constexpr const char* kOwnerEmail = "owner@matwise.example";
constexpr const char* kName = "Rhône Jiu-Jitsu Lyon";

// One demo person: fixed UTF-8 literals copied into a user's name and profile.
struct Person {
  const char* first;
  const char* last;
  const char* gender;
  const char* birthday;
  const char* belt;
};

constexpr Person kProfessor = {"Thiago", "Ferreira", "male", "1986-02-14", "Black"};

// Students of every age and level; the last four wait for approval.
constexpr Person kStudents[] = {
    {"Léa", "Martin", "female", "1996-04-12", "Blue"},       {"Hugo", "Bernard", "male", "1991-09-03", "Purple"},
    {"Chloé", "Petit", "female", "2001-12-21", "White"},     {"Nathan", "Robert", "male", "1998-07-08", "Blue"},
    {"Manon", "Richard", "female", "1993-03-30", "Blue"},    {"Théo", "Durand", "male", "2004-01-17", "White"},
    {"Inès", "Leroy", "female", "1999-10-05", "Purple"},     {"Louis", "Moreau", "male", "1988-06-25", "Brown"},
    {"Sarah", "Simon", "female", "2002-02-11", "White"},     {"Gabriel", "Laurent", "male", "1995-11-29", "Blue"},
    {"Emma", "Lefebvre", "female", "1997-08-14", "Blue"},    {"Raphaël", "Michel", "male", "1990-05-02", "Purple"},
    {"Jade", "Garcia", "female", "2003-06-19", "White"},     {"Arthur", "David", "male", "1985-12-07", "Brown"},
    {"Lina", "Bertrand", "female", "2000-09-23", "White"},   {"Mathis", "Roux", "male", "2005-03-15", "White"},
    {"Camille", "Vincent", "female", "1994-01-28", "Blue"},  {"Yanis", "Fournier", "male", "1999-04-04", "Blue"},
    {"Clara", "Morel", "female", "1992-07-31", "Purple"},    {"Adam", "Girard", "male", "2006-10-10", "White"},
    {"Zoé", "André", "female", "1998-12-03", "White"},       {"Lucas", "Mercier", "male", "1989-02-22", "Brown"},
    {"Anaïs", "Dupont", "female", "1996-05-16", "Blue"},     {"Karim", "Benali", "male", "1993-08-09", "Purple"},
    {"Julie", "Lambert", "female", "1987-11-13", "Blue"},    {"Noah", "Bonnet", "male", "2007-04-27", "White"},
    {"Élise", "François", "female", "2001-03-06", "White"},  {"Samuel", "Martinez", "male", "1994-09-18", "Blue"},
    {"Margaux", "Legrand", "female", "1990-06-01", "Purple"}, {"Ibrahim", "Diallo", "male", "1997-01-09", "Blue"},
    {"Océane", "Garnier", "female", "2002-08-26", "White"},  {"Maxime", "Faure", "male", "1986-10-20", "Black"},
    {"Eva", "Rousseau", "female", "2004-11-02", "White"},    {"Antoine", "Blanc", "male", "1992-12-30", "Blue"},
    {"Rayan", "Haddad", "male", "2003-05-13", "White"},      {"Pauline", "Chevalier", "female", "1995-02-04", "Blue"},
    {"Victor", "Lopez", "male", "2000-07-22", "White"},      {"Alice", "Gauthier", "female", "1999-03-19", "White"},
};
// The last kPending entries of kStudents join as pending_for_approval: with 38 students, that is
// indices 34 to 37.
constexpr std::size_t kPending = 4;

std::string ascii_slug(std::string_view text) {
  // E-mail local parts of the demo people: accents dropped, lower case.
  static const std::pair<std::string_view, char> kAccents[] = {
      {"é", 'e'}, {"è", 'e'}, {"ë", 'e'}, {"É", 'e'}, {"ï", 'i'}, {"ç", 'c'}, {"ô", 'o'}, {"Ô", 'o'}, {"à", 'a'}};
  std::string out;
  // i advances by the length of the matched sequence or by one byte, so every byte is consumed
  // exactly once.
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [from, to] : kAccents) {
      // substr clamps at the end of the text, so a tail shorter than the sequence simply fails to
      // match.
      if (text.substr(i, from.size()) == from) {
        out += to;
        i += from.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    // Other bytes are kept only if alphanumeric in the C locale and are lowered. Spaces, hyphens
    // and bytes of unlisted accents are dropped, so Raphaël gives raphael and Anaïs gives anais.
    const char c = text[i++];
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// People of the demo who never sign in: no password, an address nobody reads.
std::int64_t demo_person(db::Connection& c, const Person& p, const std::string& category) {
  users::NewUser u;
  u.email = ascii_slug(p.first) + "." + ascii_slug(p.last) + "@demo.matwise.example";
  // An existing user keeps what is stored; only a new user gets the fields below.
  if (auto existing = users::find_by_email(c, u.email)) return existing->id;
  u.first_name = p.first;
  u.last_name = p.last;
  u.profile.gender = std::optional<std::string>(p.gender);
  u.profile.birthday = std::optional<std::string>(p.birthday);
  u.profile.belt_color = std::optional<std::string>(p.belt);
  u.profile.country = std::optional<std::string>("France");
  u.category = category;
  u.verified = true;
  return users::insert(c, u);
}

addresses::AddressFields place(const char* name, bool primary, const char* number, const char* street,
                               const char* postal_code, double lat, double lng, const char* description) {
  addresses::AddressFields a;
  a.name = name;
  // A place id built from postal code and number (69003 and 27 give MANUAL_demo_6900327), so each
  // demo place gets the same id on every run.
  a.place_id = std::string("MANUAL_demo_") + postal_code + number;
  a.description = util::Change<std::string>(std::optional<std::string>(description));
  a.is_primary = primary;
  // For example 27 Rue Garibaldi, 69003 Lyon, France; city and country are the same for every demo
  // place.
  a.formatted_address = std::string(number) + " " + street + ", " + postal_code + " Lyon, France";
  a.latitude = lat;
  a.longitude = lng;
  a.street_number = number;
  a.street_name = street;
  a.city = "Lyon";
  a.postal_code = postal_code;
  a.country = "France";
  a.country_code = "FR";
  return a;
}

void add(db::Connection& c, std::int64_t academy, std::int64_t user, const char* role, const char* status) {
  // Checking first makes the call do nothing for a user already in the academy, whatever his role
  // or status, so neither a rerun nor a person added twice creates a second membership.
  if (!academies::find_membership(c, academy, user)) academies::insert_membership(c, academy, user, role, status);
}

}  // namespace

void seed_demo_academy(const config::Settings& settings, db::Database& db) {
  const files::FileStore files(files::FileStore::options_from(settings));
  // The transaction yields the join code, or nothing when there is no demo owner; everything
  // inserted below commits or rolls back together.
  const auto code = db.transaction([&](db::Connection& c) -> std::optional<std::string> {
    const auto owner = users::find_by_email(c, kOwnerEmail);
    if (!owner) return std::nullopt;  // the demo accounts come first
    // An academy of this owner with this name that isn't soft-deleted counts as already seeded;
    // its code is returned and nothing in it is changed.
    if (auto row = c.query_one("SELECT join_code FROM academies WHERE owner_id = ? AND name = ? AND deleted_at IS NULL",
                               {owner->id, std::string(kName)})) {
      return row->text("join_code");
    }
    academies::NewAcademy n;
    n.fields.name = kName;
    n.fields.description = util::Change<std::string>(std::optional<std::string>(
        "Jiu-jitsu brésilien à Lyon depuis 2014 : cours gi et no-gi pour débutants et confirmés, enfants dès 4 ans, "
        "préparation aux compétitions. Ambiance familiale, tatamis neufs et cours d'essai offert."));
    n.fields.size = "10-50";
    n.fields.phone = util::Change<std::string>(std::optional<std::string>("+33 4 78 62 19 40"));
    n.fields.email = util::Change<std::string>(std::optional<std::string>("contact@rhone-jjb.example"));
    n.fields.website = util::Change<std::string>(std::optional<std::string>("https://rhone-jjb.example"));
    n.fields.instagram_url =
        util::Change<std::string>(std::optional<std::string>("https://www.instagram.com/rhonejjb.example"));
    n.fields.has_landing_page = true;
    n.fields.onboarding_completed = true;
    n.owner_id = owner->id;
    n.is_draft = true;
    // Join codes are drawn until one is unused; the check and the insert share the same
    // transaction.
    do n.join_code = academies::make_join_code();
    while (academies::join_code_taken(c, n.join_code));
    // The academy takes its time zone from the settings, and the attendance seeder later builds
    // its calendar in this zone.
    n.time_zone = settings.default_time_zone;
    const auto id = academies::insert(c, n);
    academies::approve(c, id);
    // The disciplines of its timetable, offered to the members' sport profiles.
    c.execute("INSERT INTO academy_sports (academy_id, sport_id)"
              " SELECT ?, id FROM sports WHERE slug IN ('jjb', 'grappling', 'judo', 'mma')",
              {id});
    // Two places, only the first of them primary.
    addresses::add_all(c, id,
                       {place("Dojo Part-Dieu", true, "27", "Rue Garibaldi", "69003", 45.7618, 4.8521,
                              "Entrée par la cour, 1er étage"),
                        place("Salle de la Croix-Rousse", false, "14", "Boulevard de la Croix-Rousse", "69004",
                              45.7748, 4.8296, "Cours enfants le mercredi et le samedi")});
    files::NewUpload logo;
    logo.purpose = "academy_logo";
    logo.academy_id = id;
    logo.uploader_id = owner->id;
    logo.content_type = "image/png";
    // files.put stores the PNG bytes under this academy with the owner as uploader, and its result
    // is set as the academy's logo.
    academies::set_picture(c, id, academies::PictureColumn::logo, files.put(c, logo, demo_logo_png()));

    // The demo professor account joins only if the demo accounts exist, while the fixed kProfessor
    // person is always created or reused.
    if (auto professor = users::find_by_email(c, "professor@matwise.example")) {
      add(c, id, professor->id, "professor", "validated");
    }
    add(c, id, demo_person(c, kProfessor, "professor"), "professor", "validated");
    // Each of the two demo student accounts joins as a validated student if it exists.
    for (const char* email : {"student@matwise.example", "mfa@matwise.example"}) {
      if (auto student = users::find_by_email(c, email)) add(c, id, student->id, "student", "validated");
    }
    const auto count = std::size(kStudents);
    // Students join in table order, and i + kPending >= count picks the last four: with count 38,
    // index 33 gives 37 (validated) and index 34 gives 38 (pending).
    for (std::size_t i = 0; i < count; ++i) {
      add(c, id, demo_person(c, kStudents[i], "student"), "student",
          i + kPending >= count ? "pending_for_approval" : "validated");
    }
    spdlog::info("demo academy \"{}\" created with {} students", kName, count + 2);
    // Read back, so the returned code is the one that insert stored.
    return academies::find(c, id)->join_code;
  });
  // The dependent seeders run only once the academy's transaction has committed, in this order.
  // The attendance seeder, for one, reads the academy's recurrence rules and student memberships.
  if (code) seed_demo_members(db, *code);
  if (code) seed_demo_classes(db, *code);
  if (code) seed_demo_attendance(db, *code);
  if (code) seed_demo_materials(db, *code);
  if (code) seed_demo_stages(db, *code);
  if (code) seed_demo_ratings(db, *code);
  if (code) seed_demo_athletes(db, *code);
  // Takes the owner's e-mail and the academy name instead of the join code, and is called even
  // when there is no code.
  seed_demo_graduations(db, kOwnerEmail, kName);
  if (code) spdlog::info("demo academy \"{}\": join code {}", kName, *code);
}

}  // namespace matwise::app
