/*
 * Builds a fixed roster of 160 people from seeded random draws and enrolls them in the demo
 * academy inside one transaction. people() draws each person's origin, gender, names, age and
 * birthday from one Dice stream, and belt_for() draws from the same stream, so the list depends
 * only on the current year. Each person is matched to an existing user, by address or, for the
 * first six, by name among the academy's managed members; otherwise a user is created. The
 * person's place in the list decides role and status, and a person who already has a membership is
 * skipped.
 */
#include "app/demo_members.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>

#include "academies/store.hpp"
#include "db/time.hpp"
#include "users/rules.hpp"
#include "users/store.hpp"

namespace matwise::app {
namespace {

// The list index carves this roster: 0–5 managed children, 6–9 pending, 10–12 blocked, 13 the
// co-owner, every later index a validated student.
constexpr std::size_t kNewMembers = 160;
constexpr std::size_t kManagedChildren = 6;
constexpr std::size_t kPending = 4;  // with the four of the first seed: eight waiting
constexpr std::size_t kBlocked = 3;

// people() draws first names with next(12) and family names with next(14), so these array sizes
// must match those bounds.
struct Origin {
  std::string_view country;
  std::array<std::string_view, 12> men;
  std::array<std::string_view, 12> women;
  std::array<std::string_view, 14> families;
};

constexpr Origin kOrigins[] = {
    {"France",
     {"Julien", "Thomas", "Nicolas", "Baptiste", "Quentin", "Romain", "Étienne", "Florian", "Benoît", "Loïc",
      "Clément", "Jérôme"},
     {"Aurélie", "Camille", "Mathilde", "Pauline", "Céline", "Laure", "Justine", "Héloïse", "Marion", "Noémie",
      "Amandine", "Solène"},
     {"Lemaire", "Fontaine", "Rolland", "Perrin", "Morin", "Boyer", "Gaillard", "Barbier", "Renaud", "Colin",
      "Lacroix", "Marchand", "Brunet", "Dumas"}},
    {"Brazil",
     {"João", "Pedro", "Rafael", "Bruno", "Thiago", "Lucas", "Gustavo", "Felipe", "Rodrigo", "Caio", "Matheus",
      "Vinícius"},
     {"Ana", "Beatriz", "Juliana", "Fernanda", "Larissa", "Camila", "Gabriela", "Letícia", "Mariana", "Carolina",
      "Renata", "Aline"},
     {"Silva", "Souza", "Oliveira", "Santos", "Pereira", "Costa", "Rodrigues", "Almeida", "Nascimento", "Lima",
      "Araújo", "Carvalho", "Gomes", "Ribeiro"}},
    {"Portugal",
     {"Tiago", "Diogo", "Gonçalo", "Rui", "Duarte", "Nuno", "André", "Ricardo", "Miguel", "Hugo", "Bernardo",
      "Tomás"},
     {"Inês", "Catarina", "Sofia", "Joana", "Rita", "Marta", "Leonor", "Matilde", "Teresa", "Filipa", "Raquel",
      "Sara"},
     {"Ferreira", "Martins", "Gonçalves", "Fernandes", "Lopes", "Marques", "Sousa", "Mendes", "Pinto", "Cardoso",
      "Teixeira", "Moreira", "Correia", "Vieira"}},
    {"Italy",
     {"Marco", "Luca", "Matteo", "Davide", "Alessandro", "Lorenzo", "Riccardo", "Stefano", "Federico", "Giorgio",
      "Paolo", "Simone"},
     {"Giulia", "Chiara", "Francesca", "Elena", "Martina", "Alessia", "Valentina", "Sara", "Silvia", "Federica",
      "Giorgia", "Elisa"},
     {"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci", "Marino", "Greco",
      "Bruno", "Gallo", "Conti", "De Luca"}},
    {"Spain",
     {"Javier", "Pablo", "Sergio", "Álvaro", "Adrián", "Diego", "Iván", "Raúl", "Óscar", "Jorge", "Alejandro",
      "Rubén"},
     {"Lucía", "María", "Paula", "Laura", "Alba", "Nuria", "Marta", "Irene", "Cristina", "Elena", "Carmen",
      "Andrea"},
     {"García", "Fernández", "González", "Rodríguez", "López", "Martínez", "Sánchez", "Pérez", "Gómez", "Jiménez",
      "Ruiz", "Navarro", "Moreno", "Romero"}},
    {"Germany",
     {"Jonas", "Felix", "Lukas", "Maximilian", "Tobias", "Florian", "Niklas", "Jan", "Moritz", "Stefan", "Tim",
      "Sebastian"},
     {"Lena", "Hannah", "Leonie", "Anna", "Laura", "Katharina", "Johanna", "Sophie", "Julia", "Miriam", "Lisa",
      "Charlotte"},
     {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Hoffmann", "Schulz",
      "Koch", "Richter", "Klein", "Wolf"}},
    {"Poland",
     {"Piotr", "Krzysztof", "Tomasz", "Paweł", "Michał", "Kamil", "Jakub", "Marcin", "Łukasz", "Adam", "Wojciech",
      "Bartosz"},
     {"Anna", "Katarzyna", "Magdalena", "Agnieszka", "Joanna", "Zofia", "Natalia", "Aleksandra", "Monika", "Ewa",
      "Karolina", "Marta"},
     {"Nowak", "Kowalski", "Wiśniewski", "Wójcik", "Kamiński", "Lewandowski", "Zieliński", "Szymański",
      "Woźniak", "Dąbrowski", "Kozłowski", "Jankowski", "Mazur", "Krawczyk"}},
    {"Netherlands",
     {"Daan", "Sem", "Bram", "Lars", "Thijs", "Ruben", "Jesse", "Sander", "Koen", "Wouter", "Niels", "Joost"},
     {"Emma", "Sanne", "Fleur", "Lotte", "Eva", "Femke", "Anouk", "Iris", "Maaike", "Noor", "Lieke", "Sophie"},
     {"de Jong", "Jansen", "de Vries", "van den Berg", "van Dijk", "Bakker", "Visser", "Smit", "Meijer",
      "de Boer", "Mulder", "de Groot", "Bos", "Vos"}},
};

// A fixed sequence, so every demo holds the same people.
class Dice {
 public:
  // Advances a 64-bit linear congruential state and reduces its top 31 bits modulo bound. bound
  // must be non-zero, and every draw moves the sequence on, even one whose result is later
  // discarded.
  std::uint32_t next(std::uint32_t bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>((state_ >> 33) % bound);
  }

 private:
  // Fixed seed: changing it, or the order or number of next() calls in people() or belt_for(),
  // changes every seeded person.
  std::uint64_t state_ = 20140901;
};

// Children's belts up to 15, then the adult ranks; nobody wears black before 19.
const char* belt_for(int age, Dice& dice) {
  static constexpr const char* kKids[] = {"White", "GrayWhite", "Gray", "GrayBlack", "YellowWhite", "Yellow",
                                          "YellowBlack", "OrangeWhite", "Orange", "OrangeBlack", "GreenWhite",
                                          "Green"};
  // Age 7 gives top 3, so one of White to GrayBlack with equal chance. Age 5 gives top 1, and from
  // 15 all twelve ranks are possible.
  if (age < 16) {
    // Roughly one rank a year from the age of five.
    const int top = std::min<int>(static_cast<int>(std::size(kKids)) - 1, age - 4);
    return kKids[dice.next(static_cast<std::uint32_t>(top + 1))];
  }
  // Adults get 38% White, 30% Blue, 16% Purple, 11% Brown and 5% Black. An 18-year-old who rolls
  // Brown or Black gets Purple instead.
  const auto roll = dice.next(100);
  if (age < 18) return roll < 60 ? "White" : roll < 90 ? "Blue" : "Purple";
  if (roll < 38) return "White";
  if (roll < 68) return "Blue";
  if (roll < 84 || age < 19) return "Purple";
  if (roll < 95) return "Brown";
  // Of the top five rolls, only 98 and 99 at age 40 or more give Black1.
  return age >= 40 && roll >= 98 ? "Black1" : "Black";
}

// Keeps only ASCII letters, digits and dots of the folded "first.last", so spaces in names such as
// "van den Berg" or "De Luca" disappear. The result is also the key account() looks up on a rerun.
std::string email_of(std::string_view first, std::string_view last) {
  std::string out;
  for (char ch : users::search_fold(std::string(first) + "." + std::string(last))) {
    if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '.') out += ch;
  }
  return out + "@demo.matwise.example";
}

struct Person {
  std::string first, last, gender, country, birthday, belt;
};

// Loops until kNewMembers distinct full names exist. A repeated "first last" is drawn in full and
// then dropped, so the sequence stays fixed.
std::vector<Person> people(int current_year) {
  Dice dice;
  std::vector<Person> out;
  std::set<std::string> names;
  while (out.size() < kNewMembers) {
    const auto& origin = kOrigins[dice.next(std::size(kOrigins))];
    Person p;
    const bool man = dice.next(100) < 62;
    p.gender = man ? "male" : "female";
    p.first = man ? origin.men[dice.next(12)] : origin.women[dice.next(12)];
    p.last = origin.families[dice.next(14)];
    p.country = origin.country;
    // The first ones are the managed children; then a third children, a few teenagers, the rest adults.
    const auto kind = out.size() < kManagedChildren ? 0u : dice.next(100);
    const int age = kind < 30 ? 5 + static_cast<int>(dice.next(11))
                    : kind < 38 ? 16 + static_cast<int>(dice.next(2))
                                : 18 + static_cast<int>(dice.next(43));
    // Days stop at 28, so every month gives a valid date. The real age is age or one less,
    // depending on the date.
    const auto month = 1 + dice.next(12), day = 1 + dice.next(28);
    char birthday[32];
    std::snprintf(birthday, sizeof birthday, "%04d-%02u-%02u", current_year - age, month, day);
    p.birthday = birthday;
    p.belt = belt_for(age, dice);
    if (!names.insert(p.first + " " + p.last).second) continue;
    out.push_back(std::move(p));
  }
  return out;
}

users::ProfileChanges profile_of(const Person& p) {
  users::ProfileChanges c;
  c.first_name = p.first;
  c.last_name = p.last;
  c.gender = std::optional<std::string>(p.gender);
  c.birthday = std::optional<std::string>(p.birthday);
  c.belt_color = std::optional<std::string>(p.belt);
  c.country = std::optional<std::string>(p.country);
  return c;
}

// A member who signs in (or would): found again by the address.
std::int64_t account(db::Connection& c, const Person& p) {
  const auto email = email_of(p.first, p.last);
  // Reusing the user keeps a rerun from creating a duplicate.
  if (const auto existing = users::find_by_email(c, email)) return existing->id;
  users::NewUser u;
  u.email = email;
  u.first_name = p.first;
  u.last_name = p.last;
  u.profile = profile_of(p);
  u.verified = true;
  return users::insert(c, u);
}

// A child the academy manages: no address, found again by name in the academy.
std::int64_t managed_child(db::Connection& c, std::int64_t academy_id, const Person& p) {
  // Only owner_managed members of this academy match, so a user with the same name elsewhere is
  // not reused.
  if (const auto row = c.query_one(R"(
        SELECT u.id FROM users u JOIN academy_memberships m ON m.user_id = u.id
        WHERE m.academy_id = ? AND m.status = 'owner_managed' AND u.first_name = ? AND u.last_name = ?)",
                                   {academy_id, p.first, p.last})) {
    return row->int64("id");
  }
  users::NewUser u;
  u.first_name = p.first;
  u.last_name = p.last;
  u.profile = profile_of(p);
  return users::insert(c, u);
}

// How some members feel this week: most say nothing, a few are tired or hurt.
struct DemoCondition {
  const char* condition;
  const char* description;
};
// Only indices 2, 7, 12, … get a condition, and i/5 walks the eight entries in turn. For example,
// i = 7 gives entry 1, and i = 42 wraps to entry 0.
std::optional<DemoCondition> condition_of(std::size_t i) {
  static constexpr DemoCondition kConditions[] = {
      {"healthy", nullptr},
      {"top_condition", "Prêt pour la compétition de samedi"},
      {"tired", "Semaine chargée au travail"},
      {"injured", "Entorse de la cheville gauche, pas de takedowns"},
      {"healthy", nullptr},
      {"sick", "Rhume, je reviens la semaine prochaine"},
      {"very_tired", nullptr},
      {"injured", "Doigt foulé, je m'entraîne en no-gi"},
  };
  if (i % 5 != 2) return std::nullopt;
  return kConditions[(i / 5) % std::size(kConditions)];
}

}  // namespace

void seed_demo_members(db::Database& db, const std::string& join_code) {
  // The lambda returns how many memberships it added. It returns zero when the join code matches
  // no academy.
  const auto added = db.transaction([&](db::Connection& c) {
    const auto academy = academies::find_by_join_code(c, join_code);
    if (!academy) return std::size_t{0};
    // Takes the year from the first four characters of the UTC timestamp.
    const auto all = people(std::stoi(db::now_utc().substr(0, 4)));
    std::size_t n = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const auto& p = all[i];
      const bool managed = i < kManagedChildren;
      const auto id = managed ? managed_child(c, academy->id, p) : account(c, p);
      // An existing member is left untouched, condition included, so a rerun adds nobody.
      if (academies::find_membership(c, academy->id, id)) continue;
      std::string role = "student", status = "validated";
      if (managed) {
        status = "owner_managed";
      } else if (i < kManagedChildren + kPending) {
        status = "pending_for_approval";
      } else if (i < kManagedChildren + kPending + kBlocked) {
        status = "blocked";
      } else if (i == kManagedChildren + kPending + kBlocked) {
        role = "owner";  // the co-owner: an adult, by the order of the list
      }
      academies::insert_membership(c, academy->id, id, role, status);
      if (const auto how = condition_of(i)) {
        users::set_condition(c, id, std::string(how->condition),
                             how->description ? std::optional<std::string>(how->description) : std::nullopt);
      }
      // Only members awaiting approval get no home academy; blocked members get one too.
      if (status != "pending_for_approval") academies::set_home_academy(c, id, academy->id);
      ++n;
    }
    return n;
  });
  if (added) spdlog::info("demo academy: {} more members", added);
}

}  // namespace matwise::app
