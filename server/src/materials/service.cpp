/*
 * Wraps the store's tag and material operations in one transaction each and checks the caller's
 * role in the academy. Every public function first calls may_read or may_write on the
 * transaction's connection, then calls store functions on that same connection. Writes reload the
 * row afterwards, so the answer carries the stored values. create and update share save, which
 * checks the tag ids before anything is written. check_class_links and write_class_links run on a
 * connection the caller already holds: the checks come first, and the writes happen only once
 * every check has passed.
 */
#include "materials/service.hpp"

#include <sodium.h>

#include <stdexcept>

#include "academies/access.hpp"
#include "domain/error.hpp"
#include "materials/rules.hpp"

namespace matwise::materials {
namespace {

using academies::Role;

void may_read(db::Connection& c, const http::Caller& caller, std::int64_t academy_id) {
  academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor, Role::student});
}

void may_write(db::Connection& c, const http::Caller& caller, std::int64_t academy_id) {
  academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor});
}

// One of the academy's own tags, for a change: a system tag is refused.
TagRow own_tag(db::Connection& c, std::int64_t academy_id, std::int64_t tag_id) {
  auto tag = find_tag(c, academy_id, tag_id);
  if (!tag) throw domain::not_found();
  // A tag with no academy_id is a system tag and can be read but never changed here.
  if (!tag->academy_id) throw domain::forbidden("system_tag_read_only");
  return *tag;
}

// An identifier for a label with nothing to make one of (another script).
std::string random_name() {
  // sodium_init may be called repeatedly and returns a negative value only on failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  unsigned char bytes[4];
  // Four random bytes give eight hex digits after "tag-" (a byte 0xA7 adds "a7"). create_tag still
  // checks the result for a clash.
  randombytes_buf(bytes, sizeof bytes);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "tag-";
  for (const auto b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

void check_tags(db::Connection& c, std::int64_t academy_id, const std::vector<std::int64_t>& ids, const char* field,
                http::FieldErrors& errors) {
  // One error per field, however many ids are unknown.
  if (!unknown_tags(c, academy_id, ids).empty()) errors[field].push_back({"validation.unknown_tag", {}});
}

// Reuses the batch builder for a single row, so a single material is loaded the same way as a page
// of them.
MaterialView view_of(db::Connection& c, MaterialRow row) { return std::move(views_of(c, {std::move(row)}).front()); }

MaterialRow load(db::Connection& c, std::int64_t academy_id, std::int64_t id) {
  auto m = find_material(c, academy_id, id);
  if (!m) throw domain::not_found();
  return *m;
}

// Writes the form over the row and its tags.
MaterialView save(db::Connection& c, MaterialRow m, const MaterialInput& in, bool is_new) {
  if (in.tag_ids) {
    http::FieldErrors errors;
    // Unknown tags fail validation before the row is touched, so a refused form changes nothing.
    check_tags(c, m.academy_id, *in.tag_ids, "material_tag_ids", errors);
    if (!errors.empty()) throw http::ApiError::validation(errors);
  }
  if (in.title) m.title = *in.title;
  if (in.content) m.content = *in.content;
  if (in.youtube_link) m.youtube_link = *in.youtube_link;
  if (in.web_link) m.web_link = *in.web_link;
  // Members the form leaves absent keep the stored values in m.
  if (is_new) {
    m.id = insert_material(c, m);
  } else {
    update_material(c, m);
  }
  // Tags are written after the insert, because the new material's id is needed first.
  if (in.tag_ids) replace_material_tags(c, m.academy_id, m.id, *in.tag_ids);
  return view_of(c, load(c, m.academy_id, m.id));
}

}  // namespace

std::vector<TagRow> tags(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                         bool include_inactive) {
  return db.transaction(
      [&](db::Connection& c) {
        may_read(c, caller, academy_id);
        return list_tags(c, academy_id, include_inactive);
      },
      db::TxMode::read);
}

TagRow create_tag(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const NewTag& in) {
  return db.transaction([&](db::Connection& c) {
    may_write(c, caller, academy_id);
    TagRow t;
    t.academy_id = academy_id;
    t.label = in.label;
    t.color = in.color;
    // A given name is kept only when it is a valid slug; otherwise it comes from the label ("Bad
    // Name!" is ignored).
    t.name = in.name && valid_slug(*in.name) ? *in.name : slug_of(in.label);
    if (t.name.empty()) t.name = random_name();
    // A system tag's identifier is taken too: the academy already has that tag.
    if (tag_name_taken(c, academy_id, t.name)) throw domain::conflict("tag_name_taken");
    // insert_tag reports a unique violation as the same conflict, so a clash that the check above
    // misses still gets this error.
    return *find_tag(c, academy_id, insert_tag(c, t));
  });
}

TagRow update_tag(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t tag_id,
                  const TagChanges& ch) {
  return db.transaction([&](db::Connection& c) {
    may_write(c, caller, academy_id);
    // find_tag answers only this academy's tags and system tags, and own_tag then refuses the
    // system ones.
    auto t = own_tag(c, academy_id, tag_id);
    if (ch.label) t.label = *ch.label;
    if (ch.color) t.color = *ch.color;
    if (ch.is_active) t.is_active = *ch.is_active;
    if (ch.display_order) t.display_order = *ch.display_order;
    materials::update_tag(c, t);
    return *find_tag(c, academy_id, tag_id);
  });
}

void remove_tag(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t tag_id) {
  db.transaction([&](db::Connection& c) {
    may_write(c, caller, academy_id);
    // Loaded first so that a missing tag answers not_found and a system tag answers forbidden,
    // before anything is deleted.
    own_tag(c, academy_id, tag_id);
    materials::remove_tag(c, academy_id, tag_id);
  });
}

Page list(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const Filter& filter,
          const http::Paging& paging) {
  return db.transaction(
      [&](db::Connection& c) {
        may_read(c, caller, academy_id);
        auto rows = list_materials(c, academy_id, filter, paging.per_page, paging.offset());
        // The total counts every match of the filter, not just this page.
        const auto total = count_materials(c, academy_id, filter);
        return Page{views_of(c, std::move(rows)), total};
      },
      db::TxMode::read);
}

MaterialView get(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id) {
  return db.transaction(
      [&](db::Connection& c) {
        may_read(c, caller, academy_id);
        return view_of(c, load(c, academy_id, id));
      },
      db::TxMode::read);
}

MaterialView create(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const MaterialInput& in) {
  return db.transaction([&](db::Connection& c) {
    may_write(c, caller, academy_id);
    MaterialRow m;
    m.academy_id = academy_id;
    m.created_by = caller.user_id;
    return save(c, std::move(m), in, true);
  });
}

MaterialView update(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id,
                    const MaterialInput& in) {
  return db.transaction([&](db::Connection& c) {
    // A non-member is stopped before the lookup; a reader without the write role then gets
    // not_found for a missing material but forbidden for an existing one.
    may_read(c, caller, academy_id);
    auto m = load(c, academy_id, id);
    may_write(c, caller, academy_id);
    return save(c, std::move(m), in, false);
  });
}

void remove(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id) {
  db.transaction([&](db::Connection& c) {
    may_read(c, caller, academy_id);
    load(c, academy_id, id);
    may_write(c, caller, academy_id);
    remove_material(c, academy_id, id);
  });
}

std::vector<MaterialView> of_class(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  return db.transaction(
      [&](db::Connection& c) {
        // The role check needs the class's academy, so that is looked up first; an unknown class
        // answers not_found.
        const auto row = c.query_one("SELECT academy_id FROM classes WHERE id = ?", {class_id});
        if (!row) throw domain::not_found();
        may_read(c, caller, row->int64("academy_id"));
        return views_of(c, class_materials(c, class_id));
      },
      db::TxMode::read);
}

void check_class_links(db::Connection& c, std::int64_t academy_id, const ClassLinks& links, http::FieldErrors& errors) {
  // Material ids that exist but belong to another academy count as unknown.
  if (links.materials && !unknown_materials(c, academy_id, *links.materials).empty()) {
    errors["materials"].push_back({"validation.unknown_material", {}});
  }
  if (links.tag_ids) check_tags(c, academy_id, *links.tag_ids, "material_tag_ids", errors);
}

// Does no checking of its own, so it relies on check_class_links having passed. An absent member
// leaves the stored links alone, and an empty list clears them.
void write_class_links(db::Connection& c, std::int64_t academy_id, std::int64_t class_id, const ClassLinks& links) {
  if (links.materials) replace_class_materials(c, academy_id, class_id, *links.materials);
  if (links.tag_ids) replace_class_tags(c, academy_id, class_id, *links.tag_ids);
}

}  // namespace matwise::materials
