/*
 * Converts user accounts to the JSON the client reads, and parses profile edits from request
 * bodies. Every to_json overload ends in the Account version, which builds each member, including
 * derived ones such as age category and role. The contact-hiding overload then nulls fields on
 * that result. read_profile records its failures on the BodyReader with fail, and the routes call
 * finish on the reader after it.
 */
#include "users/json.hpp"

#include "db/time.hpp"
#include "files/file_store.hpp"
#include "users/rules.hpp"

namespace matwise::users {
namespace {

using nlohmann::json;

template <class T>
json or_null(const std::optional<T>& v) {
  return v ? json(*v) : json(nullptr);
}

// Takes the first four characters of the UTC timestamp string as the year, so it relies on now_utc
// starting with a four-digit year.
int current_year() { return std::stoi(db::now_utc().substr(0, 4)); }

util::Day today() { return *util::parse_day(db::now_utc().substr(0, 10)); }

// The first of the spellings that the body holds, else the first.
std::string_view spelling(const http::BodyReader& in, std::initializer_list<std::string_view> names) {
  for (auto n : names) {
    if (in.has(n)) return n;
  }
  // When no spelling is present the first is used, so a missing name is reported under that
  // spelling.
  return *names.begin();
}

}  // namespace

json to_json(const User& u) { return to_json(Account{u, {}, std::nullopt}); }

json to_json(const Account& account, bool with_contact) {
  auto out = to_json(account);
  if (!with_contact) {
    // The keys stay in the output with null values rather than being erased, so the client sees
    // the same shape either way.
    for (const char* field : {"email", "phoneNumber", "birthday", "condition", "condition_description"}) {
      out[field] = nullptr;
    }
  }
  return out;
}

json to_json(const Account& account) {
  const auto& u = account.user;
  auto roles = json::array();
  for (const auto& m : account.memberships) {
    roles.push_back({{"academy_id", m.academy_id},
                     {"role", m.role},
                     {"status", m.status},
                     {"createdAt", m.created_at},
                     {"updatedAt", m.updated_at}});
  }
  // An unparsable birthday also yields an empty code, which is sent as null below.
  const auto age = u.birthday ? age_category(*u.birthday, current_year()) : std::string();
  return {
      {"id", u.id},
      {"email", or_null(u.email)},
      {"firstName", u.first_name},
      {"lastName", u.last_name},
      {"phoneNumber", or_null(u.phone_number)},
      {"birthday", or_null(u.birthday)},
      {"gender", or_null(u.gender)},
      {"beltColor", or_null(u.belt_color)},
      {"weightCategory", or_null(u.weight_category)},
      {"ageCategory", age.empty() ? json(nullptr) : json(age)},
      {"country", or_null(u.country)},
      {"category", u.category},
      {"role", derived_role(u.is_admin, u.home_academy_id, account.memberships)},
      {"condition", or_null(u.condition)},
      {"condition_description", or_null(u.condition_description)},
      {"status", u.email_status},
      {"is_admin", u.is_admin},
      {"profilePictureUrl", u.profile_picture_key ? json(files::file_url(*u.profile_picture_key)) : json(nullptr)},
      {"activeMembership", false},
      {"academy_id", account.academy ? json(account.academy->academy.id) : json(nullptr)},
      {"academy", account.academy ? academies::to_json(*account.academy) : json(nullptr)},
      {"user_roles", roles},
      {"createdAt", u.created_at},
  };
}

ProfileChanges read_profile(http::BodyReader& in, bool require_names) {
  constexpr http::TextRule kName{.max = 100};
  ProfileChanges p;
  const auto read_name = [&](std::optional<std::string>& target, std::string_view name) {
    if (require_names) {
      auto v = in.text(name, kName);
      // An empty value leaves target unset rather than storing an empty name.
      if (!v.empty()) target = std::move(v);
    } else if (auto change = in.text_change(name, kName)) {
      // A name can be changed, never cleared.
      if (*change) target = std::move(**change);
      else in.fail(name, {"validation.required", {}});
    }
  };
  read_name(p.first_name, spelling(in, {"firstName", "firstname"}));
  // The spellings are tried in opposite orders: the first name prefers firstName and the last name
  // prefers lastname, so a body holding both spellings uses those.
  read_name(p.last_name, spelling(in, {"lastname", "lastName"}));
  p.phone_number = in.text_change("phoneNumber", {.max = 32});
  p.country = in.text_change("country", {.max = 100});
  p.belt_color = in.text_change("beltColor", {.max = 50});
  p.weight_category = in.text_change("weightCategory", {.max = 50});
  p.gender = in.choice_change("gender", {"male", "female", "other"});

  if (in.has("birthday")) {
    const auto day = in.optional_day_or_date_time("birthday");
    if (in.failed("birthday")) {
      // already noted
    } else if (!day) {
      // A present but null birthday becomes an engaged optional holding nothing, which means clear
      // the column; this differs from an absent field, which leaves it alone.
      p.birthday = std::optional<std::string>();
    } else if (!birthday_in_range(*day, today())) {
      // A year before 1900 is reported as a bad date, and anything else out of range (too recent)
      // as a birthday range error.
      in.fail("birthday", {day->year < 1900 ? "validation.date" : "validation.birthday_range", {}});
    } else {
      p.birthday = std::optional<std::string>(day->iso());
    }
  }
  return p;
}

}  // namespace matwise::users
