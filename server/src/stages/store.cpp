/*
 * Holds the SQL for workshops and their child tables: dates, locations, themes, participants and
 * hosting requests. visible builds one query from the optional id, date period and member
 * visibility filters, then orders the result by first date. details batches child and host-academy
 * lookups for many workshops into chunked IN queries and groups the rows by workshop id. The
 * writers stamp every row with the current UTC time, and the replace functions swap a child list
 * wholesale.
 */
#include "stages/store.hpp"

#include <algorithm>

#include "db/time.hpp"

namespace matwise::stages {
namespace {

// The text starts with a newline, so "SELECT" + kColumns forms valid SQL without an added space.
constexpr const char* kColumns = R"(
  s.id, s.academy_id, s.title, s.description, s.price_cents, s.status, s.type, s.access, s.contact_email,
  s.contact_phone, s.instructor_link, s.created_by, s.created_at, s.updated_at)";

// What someone who is not an administrator sees: validated public workshops,
// validated internal ones of his academies, and every workshop of an
// academy he owns (a draft he created included) or that he proposed.
// Nothing of a deleted academy.
constexpr const char* kMemberSees = R"(
  AND a.deleted_at IS NULL
  AND ((s.status = 'validated' AND s.access = 'public')
       OR s.created_by = ?
       OR (a.is_draft AND a.owner_id = ?)
       OR EXISTS (SELECT 1 FROM academy_memberships m
                  WHERE m.academy_id = s.academy_id AND m.user_id = ? AND m.status = 'validated'
                    AND (m.role = 'owner' OR (s.status = 'validated' AND s.access = 'internal')))))";

// Bound on the ids one IN list carries, well under both engines' parameter limits.
constexpr std::size_t kChunk = 500;

// Nullable columns are read through the opt_ accessors and become empty optionals.
StageRow stage_from(const db::Row& r) {
  StageRow s;
  s.id = r.int64("id");
  s.academy_id = r.opt_int64("academy_id");
  s.title = r.text("title");
  s.description = r.text("description");
  s.price_cents = r.int64("price_cents");
  s.status = r.text("status");
  s.type = r.text("type");
  s.access = r.text("access");
  s.contact_email = r.opt_text("contact_email");
  s.contact_phone = r.opt_text("contact_phone");
  s.instructor_link = r.opt_text("instructor_link");
  s.created_by = r.opt_int64("created_by");
  s.created_at = r.text("created_at");
  s.updated_at = r.text("updated_at");
  return s;
}

// Example: n = 3 gives "?, ?, ?". n = 0 gives an empty string, which for_ids never asks for
// because it builds no empty chunk.
std::string placeholders(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

// Runs `sql_before_in (?, ?, …) sql_after` over the ids, a chunk at a time.
template <class Each>
void for_ids(db::Connection& c, const std::vector<std::int64_t>& ids, const std::string& before,
             const std::string& after, Each each) {
  // Example: 1,200 ids run three queries of 500, 500 and 200 ids; no ids run no query.
  for (std::size_t start = 0; start < ids.size(); start += kChunk) {
    const auto end = std::min(ids.size(), start + kChunk);
    db::Params params(ids.begin() + static_cast<std::ptrdiff_t>(start), ids.begin() + static_cast<std::ptrdiff_t>(end));
    // The ORDER BY in `after` applies within each chunk, and all of one stage's rows fall in the
    // chunk holding its id, so each stage's rows still arrive in order.
    for (const auto& r : c.query(before + "(" + placeholders(params.size()) + ")" + after, params)) each(r);
  }
}

}  // namespace

std::vector<StageRow> visible(db::Connection& c, const Reader& reader, const Period& period,
                              std::optional<std::int64_t> id) {
  // first_start, the earliest date of each workshop, is computed in the inner query and wrapped as
  // v so the outer ORDER BY can use it. WHERE 1 = 1 lets every filter begin with AND.
  std::string sql = std::string("SELECT v.* FROM (SELECT") + kColumns +
                    ", (SELECT MIN(d.start_time) FROM stage_dates d WHERE d.stage_id = s.id) AS first_start"
                    " FROM stages s LEFT JOIN academies a ON a.id = s.academy_id WHERE 1 = 1";
  // Parameters are appended in placeholder order: id, then from, then to, then the user id for the
  // three placeholders of kMemberSees.
  db::Params params;
  if (id) {
    sql += " AND s.id = ?";
    params.emplace_back(*id);
  }
  // A workshop matches when any one of its dates ends at or after from and starts at or before to;
  // a workshop without dates never matches a period.
  if (period.from || period.to) {
    sql += " AND EXISTS (SELECT 1 FROM stage_dates p WHERE p.stage_id = s.id";
    if (period.from) {
      sql += " AND p.end_time >= ?";
      params.emplace_back(*period.from);
    }
    if (period.to) {
      sql += " AND p.start_time <= ?";
      params.emplace_back(*period.to);
    }
    sql += ")";
  }
  // Administrators get no visibility filter, so they also see workshops of deleted academies.
  if (!reader.is_admin) {
    sql += kMemberSees;
    params.insert(params.end(), {reader.user_id, reader.user_id, reader.user_id});
  }
  // Workshops without dates come last, the others by earliest start, with ties broken by id.
  sql += ") v ORDER BY CASE WHEN v.first_start IS NULL THEN 1 ELSE 0 END, v.first_start, v.id";
  std::vector<StageRow> out;
  for (const auto& r : c.query(sql, params)) out.push_back(stage_from(r));
  return out;
}

std::optional<StageRow> find(db::Connection& c, std::int64_t id) {
  // No visibility rule applies here; callers check rights first.
  const auto row = c.query_one(std::string("SELECT") + kColumns + " FROM stages s WHERE s.id = ?", {id});
  if (!row) return std::nullopt;
  return stage_from(*row);
}

std::map<std::int64_t, Details> details(db::Connection& c, const std::vector<StageRow>& stages) {
  std::map<std::int64_t, Details> out;
  std::vector<std::int64_t> ids, academy_ids;
  for (const auto& s : stages) {
    // Creates an empty entry so every given stage is in the result, even one without children.
    out[s.id];
    ids.push_back(s.id);
    // Academy ids are deduplicated by a linear search, so each academy is queried once.
    if (s.academy_id && std::find(academy_ids.begin(), academy_ids.end(), *s.academy_id) == academy_ids.end()) {
      academy_ids.push_back(*s.academy_id);
    }
  }
  // No stages: no queries, an empty map.
  if (ids.empty()) return out;
  for_ids(c, ids, "SELECT id, stage_id, start_time, end_time FROM stage_dates WHERE stage_id IN ",
          " ORDER BY stage_id, start_time, id", [&](const db::Row& r) {
            out[r.int64("stage_id")].dates.push_back({r.int64("id"), r.text("start_time"), r.text("end_time")});
          });
  for_ids(c, ids, "SELECT id, stage_id, address, city, country FROM stage_locations WHERE stage_id IN ",
          " ORDER BY stage_id, id", [&](const db::Row& r) {
            out[r.int64("stage_id")].locations.push_back(
                {r.int64("id"), r.opt_text("address"), r.opt_text("city"), r.opt_text("country")});
          });
  for_ids(c, ids, "SELECT id, stage_id, theme FROM stage_themes WHERE stage_id IN ", " ORDER BY stage_id, id",
          [&](const db::Row& r) { out[r.int64("stage_id")].themes.push_back({r.int64("id"), r.text("theme")}); });
  // Participants are ordered by first-name key, then last-name key, then id.
  for_ids(c, ids,
          "SELECT p.id, p.stage_id, p.user_id, u.first_name, u.last_name, u.belt_color"
          " FROM stage_participants p JOIN users u ON u.id = p.user_id WHERE p.stage_id IN ",
          " ORDER BY p.stage_id, u.first_name_key, u.last_name_key, p.id", [&](const db::Row& r) {
            out[r.int64("stage_id")].participants.push_back({r.int64("id"), r.int64("user_id"), r.text("first_name"),
                                                             r.text("last_name"), r.opt_text("belt_color")});
          });
  std::map<std::int64_t, HostAcademy> hosts;
  if (!academy_ids.empty()) {
    // Deleted academies are left out, so a workshop of one gets no academy entry; logo_key is NULL
    // when the academy has no picture.
    for_ids(c, academy_ids,
            "SELECT a.id, a.name, a.profile_picture_id,"
            " (SELECT u.storage_key FROM uploads u WHERE u.id = a.profile_picture_id) AS logo_key"
            " FROM academies a WHERE a.deleted_at IS NULL AND a.id IN ",
            "", [&](const db::Row& r) {
              hosts[r.int64("id")] = {r.int64("id"), r.text("name"), r.opt_int64("profile_picture_id"),
                                          r.opt_text("logo_key")};
            });
  }
  // Attaches the host in a second pass because the academy rows are keyed by academy, not by
  // workshop.
  for (const auto& s : stages) {
    if (!s.academy_id) continue;
    if (const auto it = hosts.find(*s.academy_id); it != hosts.end()) out[s.id].academy = it->second;
  }
  return out;
}

// Both timestamps take the same instant; RETURNING gives the new id in the same statement.
std::int64_t insert(db::Connection& c, const StageRow& s) {
  const auto now = db::now_utc();
  return c
      .query_one("INSERT INTO stages (academy_id, title, description, price_cents, status, type, access,"
                 " contact_email, contact_phone, instructor_link, created_by, created_at, updated_at)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                 {s.academy_id, s.title, s.description, s.price_cents, s.status, s.type, s.access, s.contact_email,
                  s.contact_phone, s.instructor_link, s.created_by, now, now})
      ->int64("id");
}

// created_by and created_at are never rewritten; updated_at takes the current time.
void update(db::Connection& c, const StageRow& s) {
  c.execute("UPDATE stages SET academy_id = ?, title = ?, description = ?, price_cents = ?, status = ?, type = ?,"
            " access = ?, contact_email = ?, contact_phone = ?, instructor_link = ?, updated_at = ? WHERE id = ?",
            {s.academy_id, s.title, s.description, s.price_cents, s.status, s.type, s.access, s.contact_email,
             s.contact_phone, s.instructor_link, db::now_utc(), s.id});
}

// A status change also moves updated_at.
void set_status(db::Connection& c, std::int64_t id, const std::string& status) {
  c.execute("UPDATE stages SET status = ?, updated_at = ? WHERE id = ?", {status, db::now_utc(), id});
}

void remove(db::Connection& c, std::int64_t id) { c.execute("DELETE FROM stages WHERE id = ?", {id}); }

// Delete then insert in the caller's transaction; an empty list leaves the workshop with no dates,
// and every new row shares one timestamp.
void replace_dates(db::Connection& c, std::int64_t stage_id, const std::vector<DateInput>& dates) {
  const auto now = db::now_utc();
  c.execute("DELETE FROM stage_dates WHERE stage_id = ?", {stage_id});
  for (const auto& d : dates) {
    c.execute("INSERT INTO stage_dates (stage_id, start_time, end_time, created_at, updated_at) VALUES (?, ?, ?, ?, ?)",
              {stage_id, d.start_time, d.end_time, now, now});
  }
}

// Same replace pattern as dates: the old rows go, each place becomes a new row.
void replace_locations(db::Connection& c, std::int64_t stage_id, const std::vector<PlaceInput>& places) {
  const auto now = db::now_utc();
  c.execute("DELETE FROM stage_locations WHERE stage_id = ?", {stage_id});
  for (const auto& p : places) {
    c.execute("INSERT INTO stage_locations (stage_id, address, city, country, created_at, updated_at)"
              " VALUES (?, ?, ?, ?, ?, ?)",
              {stage_id, p.address, p.city, p.country, now, now});
  }
}

// Same replace pattern: the old themes go, each text becomes a new row.
void replace_themes(db::Connection& c, std::int64_t stage_id, const std::vector<std::string>& themes) {
  const auto now = db::now_utc();
  c.execute("DELETE FROM stage_themes WHERE stage_id = ?", {stage_id});
  for (const auto& t : themes) {
    c.execute("INSERT INTO stage_themes (stage_id, theme, created_at, updated_at) VALUES (?, ?, ?, ?)",
              {stage_id, t, now, now});
  }
}

void add_participant(db::Connection& c, std::int64_t stage_id, std::int64_t user_id) {
  const auto now = db::now_utc();
  // Adding a user already in the workshop leaves the existing row and its timestamps unchanged.
  c.execute("INSERT INTO stage_participants (stage_id, user_id, created_at, updated_at) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (stage_id, user_id) DO NOTHING",
            {stage_id, user_id, now, now});
}

void add_request(db::Connection& c, std::int64_t stage_id, std::int64_t academy_id, const std::string& body,
                 std::int64_t requested_by) {
  const auto now = db::now_utc();
  // Unlike participants, this insert has no conflict clause.
  c.execute("INSERT INTO stage_requests (stage_id, academy_id, body, created_by, created_at, updated_at)"
            " VALUES (?, ?, ?, ?, ?, ?)",
            {stage_id, academy_id, body, requested_by, now, now});
}

}  // namespace matwise::stages
