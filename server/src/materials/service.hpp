#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "http/context.hpp"
#include "http/error.hpp"
#include "http/paging.hpp"
#include "materials/store.hpp"
#include "util/change.hpp"

// Who may see and do what with an academy's materials and tags: its members
// read them, its owners and professors (and administrators) write them; in
// any other academy they do not exist. System tags are read-only to everyone.
namespace matwise::materials {

struct NewTag {
  std::string label;
  std::optional<std::string> name;  // kept only when it is a valid identifier
  std::optional<std::string> color;
};

struct TagChanges {
  std::optional<std::string> label;
  util::Change<std::string> color;
  std::optional<bool> is_active;
  util::Change<std::int64_t> display_order;
};

std::vector<TagRow> tags(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                         bool include_inactive);
TagRow create_tag(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const NewTag& tag);
TagRow update_tag(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t tag_id,
                  const TagChanges& changes);
void remove_tag(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t tag_id);

// A material form. On a creation every member is given (the reader sees to
// it); on an update an absent member keeps the stored value. Links are
// already checked and normalised; an empty one is none.
struct MaterialInput {
  std::optional<std::string> title, content;
  std::optional<std::vector<std::int64_t>> tag_ids;
  util::Change<std::string> youtube_link, web_link;
};

struct Page {
  std::vector<MaterialView> items;
  std::int64_t total = 0;
};

Page list(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const Filter& filter,
          const http::Paging& paging);
MaterialView get(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id);
MaterialView create(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const MaterialInput& in);
MaterialView update(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id,
                    const MaterialInput& in);
void remove(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id);

// A class's materials, in its order, for a member of its academy.
std::vector<MaterialView> of_class(db::Database& db, const http::Caller& caller, std::int64_t class_id);

// The materials and tags a class update sends, checked against the class's
// academy (unknown ids land in `errors` under the member's name) and, once
// every check has passed, written in place of the stored ones.
struct ClassLinks {
  std::optional<std::vector<std::int64_t>> materials, tag_ids;
};
void check_class_links(db::Connection& c, std::int64_t academy_id, const ClassLinks& links, http::FieldErrors& errors);
void write_class_links(db::Connection& c, std::int64_t academy_id, std::int64_t class_id, const ClassLinks& links);

}  // namespace matwise::materials
