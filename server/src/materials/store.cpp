/*
 * Holds the SQL for tags, materials, their ratings and their links to materials and classes, run
 * on a connection the caller supplies. Row readers map columns to structs. for_ids runs a query
 * over an id list in chunks of kChunk. filter_where builds the WHERE clause that listing and
 * counting share. An academy sees its own tags plus system tags (academy_id NULL). Updates and
 * deletes also match academy_id = ?, which never matches NULL, so they leave other academies' rows
 * and system tags alone. Batch readers such as views_of and for_classes issue a fixed number of
 * queries per chunk rather than one per material. Link tables are replaced wholesale: a delete,
 * then one insert per id with its list index as position.
 */
#include "materials/store.hpp"

#include <algorithm>

#include "db/time.hpp"
#include "domain/error.hpp"

namespace matwise::materials {
namespace {

// The leading space lets these lists be appended directly to "SELECT".
constexpr const char* kTagColumns =
    " t.id, t.academy_id, t.label, t.name, t.color, t.is_active, t.display_order, t.created_at, t.updated_at";
constexpr const char* kMaterialColumns =
    " m.id, m.academy_id, m.title, m.content, m.youtube_link, m.web_link, m.created_by, m.created_at, m.updated_at";
// Tags with a display_order come first, in ascending order, then those without; ties are broken by
// label, then id.
constexpr const char* kTagOrder =
    " ORDER BY CASE WHEN t.display_order IS NULL THEN 1 ELSE 0 END, t.display_order, t.label, t.id";

// Bound on the ids one IN list carries, well under both engines' parameter limits.
constexpr std::size_t kChunk = 500;

TagRow tag_from(const db::Row& r) {
  TagRow t;
  t.id = r.int64("id");
  // Null for a system tag.
  t.academy_id = r.opt_int64("academy_id");
  t.label = r.text("label");
  t.name = r.text("name");
  t.color = r.opt_text("color");
  t.is_active = r.boolean("is_active");
  t.display_order = r.opt_int64("display_order");
  t.created_at = r.text("created_at");
  t.updated_at = r.text("updated_at");
  return t;
}

TagRef ref_from(const db::Row& r) {
  return {r.int64("tag_id"), r.text("label"), r.text("name"), r.opt_text("color")};
}

MaterialRow material_from(const db::Row& r) {
  MaterialRow m;
  m.id = r.int64("id");
  m.academy_id = r.int64("academy_id");
  m.title = r.text("title");
  m.content = r.text("content");
  m.youtube_link = r.opt_text("youtube_link");
  m.web_link = r.opt_text("web_link");
  m.created_by = r.opt_int64("created_by");
  m.created_at = r.text("created_at");
  m.updated_at = r.text("updated_at");
  return m;
}

// placeholders(3) gives "?, ?, ?"; for_ids never asks for zero, because its loop does not run on
// an empty list.
std::string placeholders(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

// Runs `before (?, ?, …) after` over the ids, a chunk at a time, with the
// `extra` parameters bound after the ids.
template <class Each>
void for_ids(db::Connection& c, const std::vector<std::int64_t>& ids, const std::string& before,
             const std::string& after, const db::Params& extra, Each each) {
  // 1200 ids run three queries (500, 500, 200). Any ORDER BY applies only within a chunk, and an
  // empty list runs none and never calls each.
  for (std::size_t start = 0; start < ids.size(); start += kChunk) {
    const auto end = std::min(ids.size(), start + kChunk);
    db::Params params(ids.begin() + static_cast<std::ptrdiff_t>(start), ids.begin() + static_cast<std::ptrdiff_t>(end));
    const auto n = params.size();
    // Extra parameters go after the ids, because their placeholders sit in `after`, which follows
    // the IN list.
    params.insert(params.end(), extra.begin(), extra.end());
    for (const auto& r : c.query(before + "(" + placeholders(n) + ")" + after, params)) each(r);
  }
}

// '%' and '_' typed by a person are letters, not patterns.
std::string like_pattern(const std::string& text) {
  std::string p = "%";
  for (char ch : text) {
    // The backslash is escaped too, since it is the ESCAPE character: "50%_off" becomes
    // "%50\%\_off%".
    if (ch == '%' || ch == '_' || ch == '\\') p += '\\';
    p += ch;
  }
  return p + "%";
}

std::string filter_where(const Filter& f, db::Params& params) {
  std::string where = " WHERE m.academy_id = ?";
  if (f.text) {
    where += " AND (LOWER(m.title) LIKE LOWER(CAST(? AS TEXT)) ESCAPE '\\' OR LOWER(m.content) LIKE LOWER(CAST(? AS TEXT)) ESCAPE '\\')";
    const auto p = like_pattern(*f.text);
    params.emplace_back(p);
    params.emplace_back(p);
  }
  if (!f.tag_ids.empty() || !f.tag_names.empty()) {
    where += " AND EXISTS (SELECT 1 FROM material_tags mt JOIN tags t ON t.id = mt.tag_id"
             " WHERE mt.material_id = m.id AND (1 = 0";
    if (!f.tag_ids.empty()) {
      where += " OR t.id IN (" + placeholders(f.tag_ids.size()) + ")";
      params.insert(params.end(), f.tag_ids.begin(), f.tag_ids.end());
    }
    if (!f.tag_names.empty()) {
      const auto in = placeholders(f.tag_names.size());
      where += " OR t.label IN (" + in + ") OR t.name IN (" + in + ")";
      // The names are bound twice, once for the label list and once for the name list, matching
      // the two IN clauses.
      for (int twice = 0; twice < 2; ++twice) params.insert(params.end(), f.tag_names.begin(), f.tag_names.end());
    }
    where += "))";
  }
  return where;
}

// Keeps the order of ids, duplicates included; an empty answer means every id was found.
std::vector<std::int64_t> missing(const std::vector<std::int64_t>& ids, const std::set<std::int64_t>& found) {
  std::vector<std::int64_t> out;
  for (const auto id : ids) {
    if (!found.count(id)) out.push_back(id);
  }
  return out;
}

// The tags of several materials, by material id, in each one's order.
std::map<std::int64_t, std::vector<TagRef>> tags_of(db::Connection& c, const std::vector<std::int64_t>& ids) {
  // A material without tags gets no key here.
  std::map<std::int64_t, std::vector<TagRef>> out;
  for_ids(c, ids,
          "SELECT mt.material_id, mt.tag_id, t.label, t.name, t.color FROM material_tags mt"
          " JOIN tags t ON t.id = mt.tag_id WHERE mt.material_id IN ",
          " ORDER BY mt.material_id, mt.position, t.label", {},
          [&](const db::Row& r) { out[r.int64("material_id")].push_back(ref_from(r)); });
  return out;
}

}  // namespace

std::vector<TagRow> list_tags(db::Connection& c, std::int64_t academy_id, bool include_inactive) {
  // Covers the academy's own tags and system tags.
  std::string sql = std::string("SELECT") + kTagColumns + " FROM tags t WHERE (t.academy_id IS NULL OR t.academy_id = ?)";
  if (!include_inactive) sql += " AND t.is_active";
  std::vector<TagRow> out;
  for (const auto& r : c.query(sql + kTagOrder, {academy_id})) out.push_back(tag_from(r));
  return out;
}

std::optional<TagRow> find_tag(db::Connection& c, std::int64_t academy_id, std::int64_t tag_id) {
  const auto row = c.query_one(std::string("SELECT") + kTagColumns +
                                   " FROM tags t WHERE t.id = ? AND (t.academy_id IS NULL OR t.academy_id = ?)",
                               {tag_id, academy_id});
  if (!row) return std::nullopt;
  return tag_from(*row);
}

// A system tag's name counts as taken for every academy.
bool tag_name_taken(db::Connection& c, std::int64_t academy_id, const std::string& name) {
  return c
      .query_one("SELECT 1 AS x FROM tags WHERE name = ? AND (academy_id IS NULL OR academy_id = ?)",
                 {name, academy_id})
      .has_value();
}

std::int64_t insert_tag(db::Connection& c, const TagRow& t) {
  const auto now = db::now_utc();
  try {
    return c
        .query_one("INSERT INTO tags (academy_id, label, name, color, is_active, display_order, created_at, updated_at)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                   {t.academy_id, t.label, t.name, t.color, t.is_active, t.display_order, now, now})
        ->int64("id");
  } catch (const db::Error& e) {
    // Only a unique violation becomes the tag_name_taken conflict; every other database error is
    // rethrown unchanged.
    if (e.kind() == db::Error::Kind::unique_violation) throw domain::conflict("tag_name_taken");
    throw;
  }
}

void update_tag(db::Connection& c, const TagRow& t) {
  // name and academy_id are never changed here, so a tag keeps the identifier it was created with.
  c.execute("UPDATE tags SET label = ?, color = ?, is_active = ?, display_order = ?, updated_at = ?"
            " WHERE id = ? AND academy_id = ?",
            {t.label, t.color, t.is_active, t.display_order, db::now_utc(), t.id, t.academy_id});
}

void remove_tag(db::Connection& c, std::int64_t academy_id, std::int64_t tag_id) {
  // academy_id = ? never matches a system tag's NULL, so system tags are never deleted here.
  c.execute("DELETE FROM tags WHERE id = ? AND academy_id = ?", {tag_id, academy_id});
}

std::vector<std::int64_t> unknown_tags(db::Connection& c, std::int64_t academy_id,
                                       const std::vector<std::int64_t>& ids) {
  std::set<std::int64_t> found;
  for_ids(c, ids, "SELECT id FROM tags WHERE id IN ", " AND (academy_id IS NULL OR academy_id = ?)", {academy_id},
          [&](const db::Row& r) { found.insert(r.int64("id")); });
  return missing(ids, found);
}

std::vector<std::int64_t> unknown_materials(db::Connection& c, std::int64_t academy_id,
                                            const std::vector<std::int64_t>& ids) {
  std::set<std::int64_t> found;
  // Only materials of this academy count as found; system materials do not exist.
  for_ids(c, ids, "SELECT id FROM materials WHERE id IN ", " AND academy_id = ?", {academy_id},
          [&](const db::Row& r) { found.insert(r.int64("id")); });
  return missing(ids, found);
}

std::vector<MaterialRow> list_materials(db::Connection& c, std::int64_t academy_id, const Filter& f,
                                        std::int64_t limit, std::int64_t offset) {
  db::Params params{academy_id};
  const auto where = filter_where(f, params);
  // LIMIT and OFFSET are bound after the filter's parameters, in the order their placeholders
  // appear.
  params.emplace_back(limit);
  params.emplace_back(offset);
  std::vector<MaterialRow> out;
  // Newest first, with id as a tie-break, so rows created at the same moment keep a fixed order
  // between pages.
  for (const auto& r : c.query(std::string("SELECT") + kMaterialColumns + " FROM materials m" + where +
                                   " ORDER BY m.created_at DESC, m.id DESC LIMIT ? OFFSET ?",
                               params)) {
    out.push_back(material_from(r));
  }
  return out;
}

std::int64_t count_materials(db::Connection& c, std::int64_t academy_id, const Filter& f) {
  db::Params params{academy_id};
  const auto where = filter_where(f, params);
  // COUNT always answers one row, so the dereference cannot be empty.
  return c.query_one("SELECT COUNT(*) AS n FROM materials m" + where, params)->int64("n");
}

std::optional<MaterialRow> find_material(db::Connection& c, std::int64_t academy_id, std::int64_t id) {
  const auto row = c.query_one(std::string("SELECT") + kMaterialColumns +
                                   " FROM materials m WHERE m.id = ? AND m.academy_id = ?",
                               {id, academy_id});
  if (!row) return std::nullopt;
  return material_from(*row);
}

std::vector<MaterialView> views_of(db::Connection& c, std::vector<MaterialRow> rows) {
  std::vector<std::int64_t> ids;
  for (const auto& m : rows) ids.push_back(m.id);
  // tags[id] below creates an empty list for a material with no tags.
  auto tags = tags_of(c, ids);
  std::map<std::int64_t, double> averages;
  // Averages a material's ratings from every class it was rated in; a material with no rating
  // keeps average_rating empty.
  for_ids(c, ids, "SELECT material_id, AVG(score) AS average FROM material_ratings WHERE material_id IN ",
          " GROUP BY material_id", {},
          [&](const db::Row& r) { averages[r.int64("material_id")] = r.real("average"); });
  std::vector<MaterialView> out;
  out.reserve(rows.size());
  for (auto& m : rows) {
    const auto id = m.id;
    MaterialView v{std::move(m), std::move(tags[id]), std::nullopt};
    if (const auto it = averages.find(id); it != averages.end()) v.average_rating = it->second;
    out.push_back(std::move(v));
  }
  return out;
}

std::int64_t insert_material(db::Connection& c, const MaterialRow& m) {
  const auto now = db::now_utc();
  return c
      .query_one("INSERT INTO materials (academy_id, title, content, youtube_link, web_link, created_by, created_at,"
                 " updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                 {m.academy_id, m.title, m.content, m.youtube_link, m.web_link, m.created_by, now, now})
      ->int64("id");
}

void update_material(db::Connection& c, const MaterialRow& m) {
  c.execute("UPDATE materials SET title = ?, content = ?, youtube_link = ?, web_link = ?, updated_at = ?"
            " WHERE id = ? AND academy_id = ?",
            {m.title, m.content, m.youtube_link, m.web_link, db::now_utc(), m.id, m.academy_id});
}

void remove_material(db::Connection& c, std::int64_t academy_id, std::int64_t id) {
  c.execute("DELETE FROM materials WHERE id = ? AND academy_id = ?", {id, academy_id});
}

void replace_material_tags(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                           const std::vector<std::int64_t>& tag_ids) {
  // Deleting first makes the list exactly the new one; each position is the id's index in tag_ids.
  c.execute("DELETE FROM material_tags WHERE material_id = ?", {material_id});
  for (std::size_t i = 0; i < tag_ids.size(); ++i) {
    c.execute("INSERT INTO material_tags (academy_id, material_id, tag_id, position) VALUES (?, ?, ?, ?)",
              {academy_id, material_id, tag_ids[i], static_cast<std::int64_t>(i)});
  }
}

std::map<std::int64_t, ClassMaterials> for_classes(db::Connection& c, const std::vector<std::int64_t>& class_ids) {
  std::map<std::int64_t, ClassMaterials> out;
  // Without class ids there is nothing to read, so no query runs.
  if (class_ids.empty()) return out;
  std::vector<std::int64_t> material_ids;
  for_ids(c, class_ids,
          std::string("SELECT cm.class_id,") + kMaterialColumns +
              " FROM class_materials cm JOIN materials m ON m.id = cm.material_id WHERE cm.class_id IN ",
          " ORDER BY cm.class_id, cm.position, m.id", {}, [&](const db::Row& r) {
            auto m = material_from(r);
            material_ids.push_back(m.id);
            // Tags are filled in below; the per-material average is not computed here and stays
            // empty.
            out[r.int64("class_id")].materials.push_back({std::move(m), {}, std::nullopt});
          });
  std::sort(material_ids.begin(), material_ids.end());
  // One material can sit in several classes, so its tags are fetched once.
  material_ids.erase(std::unique(material_ids.begin(), material_ids.end()), material_ids.end());
  const auto tags = tags_of(c, material_ids);
  for (auto& [id, k] : out) {
    for (auto& v : k.materials) {
      // The tag list is copied into each class that holds the material.
      if (const auto it = tags.find(v.row.id); it != tags.end()) v.tags = it->second;
    }
  }
  for_ids(c, class_ids,
          "SELECT ct.class_id, ct.tag_id, t.label, t.name, t.color FROM class_tags ct"
          " JOIN tags t ON t.id = ct.tag_id WHERE ct.class_id IN ",
          " ORDER BY ct.class_id, ct.position, t.label", {},
          [&](const db::Row& r) { out[r.int64("class_id")].tags.push_back(ref_from(r)); });
  for_ids(c, class_ids, "SELECT class_id, AVG(score) AS average FROM material_ratings WHERE class_id IN ",
          " GROUP BY class_id", {},
          [&](const db::Row& r) { out[r.int64("class_id")].average_rating = r.real("average"); });
  return out;
}

std::set<std::int64_t> classes_to_rate(db::Connection& c, const std::vector<std::int64_t>& class_ids,
                                       std::int64_t user_id) {
  std::set<std::int64_t> out;
  // Answers the classes where the user's attendance is 'attended' or 'late' and where at least one
  // of the class's materials has no rating from this user for that class.
  for_ids(c, class_ids,
          "SELECT DISTINCT cm.class_id FROM class_materials cm JOIN class_enrollments e ON e.class_id = cm.class_id"
          " WHERE cm.class_id IN ",
          " AND e.user_id = ? AND e.attendance_status IN ('attended', 'late')"
          " AND NOT EXISTS (SELECT 1 FROM material_ratings r WHERE r.class_id = cm.class_id"
          " AND r.material_id = cm.material_id AND r.user_id = ?)",
          {user_id, user_id}, [&](const db::Row& r) { out.insert(r.int64("class_id")); });
  return out;
}

std::vector<MaterialRow> class_materials(db::Connection& c, std::int64_t class_id) {
  std::vector<MaterialRow> out;
  for (const auto& r : c.query(std::string("SELECT") + kMaterialColumns +
                                   " FROM class_materials cm JOIN materials m ON m.id = cm.material_id"
                                   " WHERE cm.class_id = ? ORDER BY cm.position, m.id",
                               {class_id})) {
    out.push_back(material_from(r));
  }
  return out;
}

void replace_class_materials(db::Connection& c, std::int64_t academy_id, std::int64_t class_id,
                             const std::vector<std::int64_t>& material_ids) {
  // Same replace-by-index pattern as the material's tags; position gives the class its order of
  // materials.
  c.execute("DELETE FROM class_materials WHERE class_id = ?", {class_id});
  for (std::size_t i = 0; i < material_ids.size(); ++i) {
    c.execute("INSERT INTO class_materials (academy_id, class_id, material_id, position) VALUES (?, ?, ?, ?)",
              {academy_id, class_id, material_ids[i], static_cast<std::int64_t>(i)});
  }
}

void replace_class_tags(db::Connection& c, std::int64_t academy_id, std::int64_t class_id,
                        const std::vector<std::int64_t>& tag_ids) {
  // The class's tags are replaced the same way, with position following the order of tag_ids.
  c.execute("DELETE FROM class_tags WHERE class_id = ?", {class_id});
  for (std::size_t i = 0; i < tag_ids.size(); ++i) {
    c.execute("INSERT INTO class_tags (academy_id, class_id, tag_id, position) VALUES (?, ?, ?, ?)",
              {academy_id, class_id, tag_ids[i], static_cast<std::int64_t>(i)});
  }
}

}  // namespace matwise::materials
