#include "users/store.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <regex>

#include "db/time.hpp"

namespace matwise::users {
namespace {

constexpr const char* kSelect = R"(
  SELECT id, email, first_name, last_name, phone_number, birthday, gender, country, belt_color,
         weight_category, category, condition, condition_description, email_status, is_admin,
         profile_picture_id, home_academy_id, lang, password_hash, created_at
  FROM users)";

struct TextField {
  const char* wire;
  const char* column;
  std::size_t max;
};

// Plain text fields: length-checked, empty means "not given".
constexpr TextField kTextFields[] = {
    {"phoneNumber", "phone_number", 32},
    {"country", "country", 100},
    {"beltColor", "belt_color", 50},
    {"weightCategory", "weight_category", 50},
};

std::size_t code_points(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

http::FieldErrors::mapped_type too_long(std::size_t max) {
  return {{"validation.too_long", {{"max", std::to_string(max)}}}};
}

// "YYYY-MM-DD", or the day of an ISO date-time ("1990-04-12T00:00:00.000Z").
std::optional<std::string> parse_day(const std::string& text, int& year) {
  static const std::regex day(R"((\d{4})-(\d{2})-(\d{2})(T.*)?)");
  std::smatch m;
  if (!std::regex_match(text, m, day)) return std::nullopt;
  year = std::stoi(m[1]);
  const int month = std::stoi(m[2]), d = std::stoi(m[3]);
  static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || d < 1 || d > days[month - 1]) return std::nullopt;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && d == 29 && !leap) return std::nullopt;
  return text.substr(0, 10);
}

std::string today() { return db::now_utc().substr(0, 10); }

}  // namespace

std::string normalize_email(std::string_view email) {
  auto out = trim(email);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool valid_email(std::string_view email) {
  if (email.size() > 254) return false;
  static const std::regex re(R"([^\s@"<>(),;:\\]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+)");
  return std::regex_match(email.begin(), email.end(), re);
}

std::optional<db::Row> find_by_id(db::Connection& c, std::int64_t id) {
  return c.query_one(std::string(kSelect) + " WHERE id = ? AND deleted_at IS NULL", {id});
}

std::optional<db::Row> find_by_email(db::Connection& c, std::string_view email) {
  return c.query_one(std::string(kSelect) + " WHERE email_lower = ? AND deleted_at IS NULL", {normalize_email(email)});
}

std::string age_category(std::string_view birthday, int current_year) {
  if (birthday.size() < 4) return {};
  const int age = current_year - std::stoi(std::string(birthday.substr(0, 4)));
  struct Band {
    int max_age;
    const char* code;
  };
  static constexpr Band bands[] = {{5, "u5"},        {7, "u7"},         {9, "u9"},        {11, "u11"},
                                   {13, "u13"},      {15, "u15"},       {16, "juvenile_1"}, {17, "juvenile_2"},
                                   {29, "adult"},    {35, "master_1"},  {40, "master_2"},  {45, "master_3"},
                                   {50, "master_4"}, {55, "master_5"},  {60, "master_6"}};
  for (const auto& b : bands) {
    if (age <= b.max_age) return b.code;
  }
  return "master_7";
}

nlohmann::json to_json(const db::Row& u) {
  using nlohmann::json;
  auto opt = [&](std::string_view column) -> json {
    auto v = u.opt_text(column);
    return v ? json(*v) : json(nullptr);
  };
  const auto birthday = u.opt_text("birthday");
  const int year = std::stoi(today().substr(0, 4));
  const auto age = birthday ? age_category(*birthday, year) : std::string();
  const bool is_admin = u.boolean("is_admin");
  const auto home = u.opt_int64("home_academy_id");
  return {
      {"id", u.int64("id")},
      {"email", opt("email")},
      {"firstName", u.text("first_name")},
      {"lastName", u.text("last_name")},
      {"phoneNumber", opt("phone_number")},
      {"birthday", opt("birthday")},
      {"gender", opt("gender")},
      {"beltColor", opt("belt_color")},
      {"weightCategory", opt("weight_category")},
      {"ageCategory", age.empty() ? json(nullptr) : json(age)},
      {"country", opt("country")},
      {"category", u.text("category")},
      // Derived: administrators, else the role in the home academy once academies exist.
      {"role", is_admin ? "Admin" : "Student"},
      {"condition", opt("condition")},
      {"condition_description", opt("condition_description")},
      {"status", u.text("email_status")},
      {"is_admin", is_admin},
      {"profilePictureUrl", nullptr},
      {"activeMembership", false},
      {"academy_id", home ? json(*home) : json(nullptr)},
      {"academy", nullptr},
      {"user_roles", json::array()},
      {"createdAt", u.text("created_at")},
  };
}

void read_profile_fields(const nlohmann::json& body, bool require_names, Columns& out, http::FieldErrors& errors) {
  auto text_of = [&](const char* wire) -> std::optional<std::string> {
    auto it = body.find(wire);
    if (it == body.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) {
      errors[wire].push_back({"validation.invalid", {}});
      return std::nullopt;
    }
    return trim(it->get<std::string>());
  };

  auto name = [&](const char* column, std::initializer_list<const char*> wires) {
    const char* wire = *wires.begin();
    std::optional<std::string> v;
    for (const char* w : wires) {
      if (body.contains(w)) {
        wire = w;
        v = text_of(w);
        break;
      }
    }
    if (errors.count(wire)) return;
    if (!v || v->empty()) {
      if (require_names || (v && v->empty())) errors[wire].push_back({"validation.required", {}});
      return;
    }
    if (code_points(*v) > 100) return void(errors[wire] = too_long(100));
    out.emplace_back(column, *v);
  };
  name("first_name", {"firstName", "firstname"});
  // Sign-up spells it "lastname", the profile editor "lastName".
  name("last_name", {"lastname", "lastName"});

  for (const auto& f : kTextFields) {
    if (!body.contains(f.wire)) continue;
    auto v = text_of(f.wire);
    if (errors.count(f.wire)) continue;
    if (v && code_points(*v) > f.max) {
      errors[f.wire] = too_long(f.max);
      continue;
    }
    out.emplace_back(f.column, v && !v->empty() ? db::Value(*v) : db::Value());
  }

  if (body.contains("gender")) {
    auto v = text_of("gender");
    if (v && !v->empty() && *v != "male" && *v != "female" && *v != "other") {
      errors["gender"].push_back({"validation.invalid", {}});
    } else if (!errors.count("gender")) {
      out.emplace_back("gender", v && !v->empty() ? db::Value(*v) : db::Value());
    }
  }

  if (body.contains("birthday")) {
    auto v = text_of("birthday");
    if (v && !v->empty()) {
      int year = 0;
      const auto day = parse_day(*v, year);
      const auto t = today();
      const auto two_years_ago = std::to_string(std::stoi(t.substr(0, 4)) - 2) + t.substr(4);
      if (!day || year < 1900) {
        errors["birthday"].push_back({"validation.date", {}});
      } else if (*day > two_years_ago) {
        errors["birthday"].push_back({"validation.birthday_range", {}});
      } else {
        out.emplace_back("birthday", *day);
      }
    } else if (!errors.count("birthday")) {
      out.emplace_back("birthday", db::Value());
    }
  }
}

std::int64_t create(db::Connection& c, const NewAccount& a) {
  std::string columns = "email, email_lower, password_hash, category, email_status, is_admin, lang";
  std::string marks = "?, ?, ?, ?, ?, ?, ?";
  db::Params params = {a.email,    normalize_email(a.email), a.password_hash.empty() ? db::Value() : a.password_hash,
                       a.category, a.verified ? "verified" : "pending", a.is_admin, a.lang};
  // Column names come from read_profile_fields' fixed list, never from the body.
  for (const auto& [column, value] : a.profile) {
    columns += ", " + column;
    marks += ", ?";
    params.push_back(value);
  }
  try {
    auto row = c.query_one("INSERT INTO users (" + columns + ") VALUES (" + marks + ") RETURNING id", params);
    return row->int64("id");
  } catch (const db::Error& e) {
    if (e.kind() == db::Error::Kind::unique_violation) {
      throw http::ApiError(409, "email_in_use", {"errors.email_in_use", {}});
    }
    throw;
  }
}

void update_profile(db::Connection& c, std::int64_t id, const Columns& columns) {
  if (columns.empty()) return;
  std::string sql = "UPDATE users SET ";
  db::Params params;
  for (const auto& [column, value] : columns) {
    sql += column + " = ?, ";
    params.push_back(value);
  }
  sql += "updated_at = ? WHERE id = ?";
  params.push_back(db::now_utc());
  params.push_back(id);
  c.execute(sql, params);
}

}  // namespace matwise::users
