#include "materials/routes.hpp"

#include <charconv>
#include <memory>
#include <sstream>

#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/error.hpp"
#include "http/paging.hpp"
#include "materials/json.hpp"
#include "materials/rules.hpp"
#include "materials/service.hpp"
#include "util/text.hpp"

namespace matwise::materials {
namespace {

using http::RequestContext;
using http::Response;
using nlohmann::json;

// One call brings an academy's whole library: the screens filter it on the client.
constexpr std::int64_t kPerPage = 500;
constexpr std::size_t kMaxTagsPerMaterial = 50;
constexpr std::size_t kMaxTagFilter = 50;
constexpr std::size_t kMaxLink = 2048;

http::ApiError bad_param(const char* name) {
  return http::ApiError::invalid_fields({{name, {{"validation.invalid", {}}}}});
}

bool flag(const RequestContext& ctx, const char* name) {
  const auto v = ctx.query(name).value_or("");
  if (v.empty() || v == "false" || v == "0") return false;
  if (v == "true" || v == "1") return true;
  throw bad_param(name);
}

// "tags": labels, identifiers or ids, separated by commas.
Filter filter_of(const RequestContext& ctx) {
  Filter f;
  if (const auto q = ctx.query("q")) {
    const auto text = std::string(util::trim(*q));
    if (text.size() > 200) throw bad_param("q");
    if (!text.empty()) f.text = text;
  }
  std::stringstream in(ctx.query("tags").value_or(""));
  std::string item;
  std::size_t n = 0;
  while (std::getline(in, item, ',')) {
    const auto t = std::string(util::trim(item));
    if (t.empty()) continue;
    if (++n > kMaxTagFilter || t.size() > 100) throw bad_param("tags");
    std::int64_t id = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), id);
    if (ec == std::errc() && p == t.data() + t.size() && id > 0) {
      f.tag_ids.push_back(id);
    } else {
      f.tag_names.push_back(t);
    }
  }
  return f;
}

// A link member: absent keeps, empty or null clears, else checked and normalised.
template <class Check>
util::Change<std::string> link(http::BodyReader& in, const char* name, const char* problem, Check check) {
  if (!in.has(name)) return std::nullopt;
  const auto text = in.optional_text(name, {.max = kMaxLink});
  if (in.failed(name)) return std::nullopt;
  const auto l = check(text.value_or(""));
  if (!l.ok) {
    in.fail(name, {problem, {}});
    return std::nullopt;
  }
  return std::optional<std::string>(l.value);
}

MaterialInput read_material(RequestContext& ctx, const std::vector<std::string>& hosts, bool creating) {
  http::BodyReader in(ctx);
  MaterialInput m;
  if (creating || in.has("title")) m.title = in.text("title", {.max = 200, .min = 3});
  if (creating || in.has("content")) {
    m.content = in.optional_text("content", {.max = 20000, .multiline = true}).value_or("");
  }
  if (creating || in.has("material_tag_ids")) {
    m.tag_ids = in.optional_ids("material_tag_ids", kMaxTagsPerMaterial);
    if (!in.failed("material_tag_ids") && (!m.tag_ids || m.tag_ids->empty())) {
      in.fail("material_tag_ids", {"validation.tag_required", {}});
    }
  }
  m.youtube_link = link(in, "youtube_link", "validation.video_link",
                        [&hosts](std::string_view t) { return video_link(t, hosts); });
  m.web_link = link(in, "web_link", "validation.url", [](std::string_view t) { return web_link(t); });
  if (creating) {
    if (!m.youtube_link) m.youtube_link = std::optional<std::string>();
    if (!m.web_link) m.web_link = std::optional<std::string>();
  }
  in.finish();
  return m;
}

std::optional<std::string> colour(http::BodyReader& in) {
  const auto text = in.optional_text("color", {.max = 20});
  if (in.failed("color")) return std::nullopt;
  const auto c = read_colour(text.value_or(""));
  if (!c.ok) in.fail("color", {"validation.color", {}});
  return c.value;
}

Response list_tags(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  return http::ok(to_json(tags(db, caller, academy_id, flag(ctx, "include_inactive"))));
}

Response post_tag(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  http::BodyReader in(ctx);
  NewTag t;
  t.label = in.text("label", {.max = 50, .min = 2});
  t.name = in.optional_text("name", {.max = 100});
  t.color = colour(in);
  in.finish();
  return http::created(to_json(create_tag(db, caller, academy_id, t)));
}

Response put_tag(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto tag_id = ctx.id_param("tagId");
  http::BodyReader in(ctx);
  TagChanges ch;
  if (in.has("label")) ch.label = in.text("label", {.max = 50, .min = 2});
  if (in.has("color")) ch.color = colour(in);
  ch.is_active = in.optional_boolean("is_active");
  if (in.has("display_order")) ch.display_order = in.optional_integer("display_order", 0, 100000);
  in.finish();
  return http::ok(to_json(update_tag(db, caller, academy_id, tag_id, ch)));
}

Response delete_tag(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove_tag(db, caller, ctx.id_param("academyId"), ctx.id_param("tagId"));
  return http::no_content();
}

Response list_materials(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto filter = filter_of(ctx);
  const auto paging = http::read_paging(ctx, kPerPage, kPerPage);
  const auto page = list(db, caller, academy_id, filter, paging);
  return http::json_response(200, {{"data", to_json(page.items)},
                                   {"meta", {{"total", page.total}, {"page", paging.page}, {"per_page", paging.per_page}}}});
}

Response get_material(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(get(db, caller, ctx.id_param("academyId"), ctx.id_param("id"))));
}

Response delete_material(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove(db, caller, ctx.id_param("academyId"), ctx.id_param("id"));
  return http::no_content();
}

Response class_materials(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(of_class(db, caller, ctx.id_param("id"))));
}

}  // namespace

void register_routes(http::Router& router, db::Database& db, std::vector<std::string> video_hosts) {
  const auto h = [&db](Response (*handler)(db::Database&, RequestContext&)) {
    return [&db, handler](RequestContext& ctx) { return handler(db, ctx); };
  };
  const auto hosts = std::make_shared<const std::vector<std::string>>(std::move(video_hosts));
  const std::string base = "/api/academies/{academyId}/materials";
  router.get(base + "/tags", h(list_tags));
  router.post(base + "/tags", h(post_tag));
  router.put(base + "/tags/{tagId}", h(put_tag));
  router.del(base + "/tags/{tagId}", h(delete_tag));
  router.get(base, h(list_materials));
  router.post(base, [&db, hosts](RequestContext& ctx) {
    const auto& caller = ctx.require_caller();
    const auto academy_id = ctx.id_param("academyId");
    return http::created(to_json(create(db, caller, academy_id, read_material(ctx, *hosts, true))));
  });
  router.get(base + "/{id}", h(get_material));
  router.put(base + "/{id}", [&db, hosts](RequestContext& ctx) {
    const auto& caller = ctx.require_caller();
    const auto academy_id = ctx.id_param("academyId");
    const auto id = ctx.id_param("id");
    return http::ok(to_json(update(db, caller, academy_id, id, read_material(ctx, *hosts, false))));
  });
  router.del(base + "/{id}", h(delete_material));
  router.get("/api/classes/{id}/materials", h(class_materials));
}

}  // namespace matwise::materials
