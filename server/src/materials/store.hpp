#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "db/database.hpp"

// Materials, tags and what classes use of them, in the database. Every
// read names the academy, or starts from classes whose academy the caller
// has been checked against.
namespace matwise::materials {

struct TagRow {
  std::int64_t id = 0;
  std::optional<std::int64_t> academy_id;  // none: a system tag
  std::string label, name;
  std::optional<std::string> color;
  bool is_active = true;
  std::optional<std::int64_t> display_order;
  std::string created_at, updated_at;
};

// A tag as a material or a class lists it.
struct TagRef {
  std::int64_t id = 0;
  std::string label, name;
  std::optional<std::string> color;
};

struct MaterialRow {
  std::int64_t id = 0;
  std::int64_t academy_id = 0;
  std::string title, content;
  std::optional<std::string> youtube_link, web_link;
  std::optional<std::int64_t> created_by;
  std::string created_at, updated_at;
};

struct MaterialView {
  MaterialRow row;
  std::vector<TagRef> tags;  // in the order they were given
  std::optional<double> average_rating;
};

// The system tags and the academy's own, by display order (absent last),
// then label; inactive ones only when asked.
std::vector<TagRow> list_tags(db::Connection& c, std::int64_t academy_id, bool include_inactive);
// A system tag or one of the academy's.
std::optional<TagRow> find_tag(db::Connection& c, std::int64_t academy_id, std::int64_t tag_id);
// The identifier is the academy's, or a system tag's.
bool tag_name_taken(db::Connection& c, std::int64_t academy_id, const std::string& name);
// Raises conflict "tag_name_taken" when the academy has that identifier.
std::int64_t insert_tag(db::Connection& c, const TagRow& tag);
void update_tag(db::Connection& c, const TagRow& tag);
void remove_tag(db::Connection& c, std::int64_t academy_id, std::int64_t tag_id);

// The ids among `ids` that are neither system tags nor tags of the academy.
std::vector<std::int64_t> unknown_tags(db::Connection& c, std::int64_t academy_id,
                                       const std::vector<std::int64_t>& ids);
// The ids among `ids` that are not materials of the academy.
std::vector<std::int64_t> unknown_materials(db::Connection& c, std::int64_t academy_id,
                                            const std::vector<std::int64_t>& ids);

// A library search: text in the title or the content (case ignored), and
// materials carrying at least one of the tags named by id, label or identifier.
struct Filter {
  std::optional<std::string> text;
  std::vector<std::int64_t> tag_ids;
  std::vector<std::string> tag_names;
};
// Newest first.
std::vector<MaterialRow> list_materials(db::Connection& c, std::int64_t academy_id, const Filter& f,
                                        std::int64_t limit, std::int64_t offset);
std::int64_t count_materials(db::Connection& c, std::int64_t academy_id, const Filter& f);
std::optional<MaterialRow> find_material(db::Connection& c, std::int64_t academy_id, std::int64_t id);
// The rows with their tags and average ratings, one query per kind.
std::vector<MaterialView> views_of(db::Connection& c, std::vector<MaterialRow> rows);

std::int64_t insert_material(db::Connection& c, const MaterialRow& row);
void update_material(db::Connection& c, const MaterialRow& row);
// Its tags, class links and ratings go with it.
void remove_material(db::Connection& c, std::int64_t academy_id, std::int64_t id);
void replace_material_tags(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                           const std::vector<std::int64_t>& tag_ids);

// What a class shows of its materials, tags and ratings.
struct ClassMaterials {
  std::vector<MaterialView> materials;  // by position; no average rating
  std::vector<TagRef> tags;             // by position
  std::optional<double> average_rating;  // of every rating given in the class
};
std::map<std::int64_t, ClassMaterials> for_classes(db::Connection& c, const std::vector<std::int64_t>& class_ids);
// The classes among `class_ids` the user attended (present or late) where a
// material has no rating of his yet.
std::set<std::int64_t> classes_to_rate(db::Connection& c, const std::vector<std::int64_t>& class_ids,
                                       std::int64_t user_id);
// A class's materials, by position.
std::vector<MaterialRow> class_materials(db::Connection& c, std::int64_t class_id);
void replace_class_materials(db::Connection& c, std::int64_t academy_id, std::int64_t class_id,
                             const std::vector<std::int64_t>& material_ids);
void replace_class_tags(db::Connection& c, std::int64_t academy_id, std::int64_t class_id,
                        const std::vector<std::int64_t>& tag_ids);

}  // namespace matwise::materials
