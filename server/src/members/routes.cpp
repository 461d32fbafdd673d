/*
 * HTTP handlers for an academy's members, wired to paths in `register_routes`. Each handler takes
 * the caller from the context where it needs one, reads path ids, query or body, rejects bad input
 * with a 400, then hands the work to the service, photo or transfer functions and renders their
 * result with the members' JSON helpers. Handlers that remove stored files or send mails get the
 * shared `RouteSettings`; the others get only the database. The database is held by reference in
 * every route closure, so it must outlive the router.
 */
#include "members/routes.hpp"

#include "auth/json.hpp"
#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/error.hpp"
#include "http/paging.hpp"
#include "i18n/messages.hpp"
#include "members/json.hpp"
#include "files/presign_http.hpp"
#include "members/photo.hpp"
#include "members/service.hpp"
#include "members/transfer.hpp"
#include "users/json.hpp"
#include "util/text.hpp"

namespace matwise::members {
namespace {

using http::RequestContext;
using http::Response;
using nlohmann::json;

// Caps `per_page` for both the member list and the inactive list.
constexpr std::size_t kMaxPerPage = 1000;

// Builds a 400 field error under the parameter's name, with the message key `validation.invalid`
// and no arguments.
http::ApiError bad_param(const char* name) { return http::ApiError::invalid_fields({{name, {{"validation.invalid", {}}}}}); }

// The filters of a member list from its query string; a value the list
// cannot take answers 400 with the parameter named.
ListQuery read_filters(const RequestContext& ctx) {
  ListQuery q;
  // A missing parameter reads as an empty string, so absent and empty filters mean the same: no
  // filter.
  const auto param = [&](const char* name) { return ctx.query(name).value_or(""); };
  q.search = param("q");
  // The limit counts code points, not bytes: 200 accented letters pass even though they take about
  // 400 bytes.
  if (util::code_points(q.search) > 200) throw bad_param("q");
  if (const auto gender = param("gender"); !gender.empty()) {
    if (gender != "male" && gender != "female" && gender != "other") throw bad_param("gender");
    q.gender = gender;
  }
  // At most 100 grades, each at most 50 bytes; split_list has already dropped empty items.
  q.grades = split_list(param("grades"));
  if (q.grades.size() > 100) throw bad_param("grades");
  for (const auto& g : q.grades) {
    if (g.size() > 50) throw bad_param("grades");
  }
  // Each listed status must be one of the four stored statuses; duplicates are kept as given.
  for (const auto& s : split_list(param("status"))) {
    if (s != "validated" && s != "pending_for_approval" && s != "blocked" && s != "owner_managed") {
      throw bad_param("status");
    }
    q.statuses.push_back(s);
  }
  if (const auto range = param("birthYearRange"); !range.empty()) {
    // Either order is accepted: "2005-1990" becomes 1990 to 2005.
    q.birth_years = parse_year_range(range);
    if (!q.birth_years) throw bad_param("birthYearRange");
  }
  if (const auto role = param("role"); !role.empty()) {
    // Any letter case is accepted; the filter holds the lowercase stored code.
    q.role = role_code(role);
    if (!q.role) throw bad_param("role");
  }
  if (const auto by = param("orderBy"); !by.empty()) {
    if (by != "firstName" && by != "lastName" && by != "birthday" && by != "grade" && by != "createdAt") {
      throw bad_param("orderBy");
    }
    q.order_by = by;
  }
  // The direction ignores case, so "DESC" works, while orderBy must match its names exactly.
  if (const auto dir = util::ascii_lower(param("orderDir")); !dir.empty()) {
    if (dir != "asc" && dir != "desc") throw bad_param("orderDir");
    q.descending = dir == "desc";
  }
  return q;
}

Response list_members(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("id");
  const auto filters = read_filters(ctx);
  const auto paging = http::read_paging(ctx, 100, kMaxPerPage);
  const auto page = list(db, caller, academy_id, filters, paging);
  auto data = json::array();
  // Contact fields are shown when the page allows them for every row, or on the viewer's own row.
  for (const auto& m : page.items) data.push_back(to_json(m, page.with_contact || m.user.id == page.viewer));
  return http::json_response(
      200, {{"data", data}, {"meta", {{"total", page.total}, {"page", paging.page}, {"per_page", paging.per_page}}}});
}

Response create_member(db::Database& db, const RouteSettings& s, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("id");
  http::BodyReader in(ctx);
  NewLoginMember member;
  member.form = auth::read_sign_up(in);
  // The role is optional, at most 20 characters; a name that is not a role, or "owner", is
  // refused, and without a role the member keeps the default that `NewLoginMember` holds.
  if (const auto role = in.optional_text("role", {.max = 20})) {
    const auto code = role_code(*role);
    // Owners are made from members, by the main owner.
    if (!code || *code == "owner") in.fail("role", {"validation.invalid", {}});
    else member.role = *code;
  }
  in.finish();
  // The creator gets the new member back with contact fields included.
  return http::created(to_json(create_login_member(db, caller, academy_id, member, s.web_app_url), true));
}

Response inactive_members(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("id");
  // `days` defaults to 30 and is capped at 3650, so the cast to int cannot overflow.
  const auto days = static_cast<int>(http::positive_query(ctx, "days", 30, 3650));
  const auto paging = http::read_paging(ctx, 20, kMaxPerPage);
  const auto page = inactive(db, caller, academy_id, days, paging);
  auto data = json::array();
  for (const auto& m : page.items) data.push_back(inactive_json(m));
  // This list puts its paging under "pagination", while `list_members` puts it under "meta".
  return http::json_response(
      200, {{"data", data},
            {"pagination", {{"page", paging.page}, {"per_page", paging.per_page}, {"total", page.total}}}});
}

Response member_action(db::Database& db, Action action, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  // Serves validate, block, promote and demote; both the academy and the member come from the
  // path.
  return http::ok(entry_json(act(db, caller, ctx.id_param("id"), ctx.id_param("userId"), action)));
}

Response exclude_member(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  exclude(db, caller, ctx.id_param("id"), ctx.id_param("userId"));
  return http::no_content();
}

// The owner endpoints name the member in the body.
Response owner_change(db::Database& db, Action action, const char* member, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("id");
  http::BodyReader in(ctx);
  // The body key naming the member depends on the route: "userId" or "newOwnerId".
  const auto user_id = in.id(member);
  in.finish();
  return http::ok(entry_json(act(db, caller, academy_id, user_id, action)));
}

users::ProfileChanges read_managed(http::BodyReader& in, bool creating) {
  auto profile = users::read_profile(in, creating);
  in.optional_boolean("activeMembership");  // the membership is the academy's; this flag is not read
  return profile;
}

Response create_managed_member(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("id");
  http::BodyReader in(ctx);
  const auto profile = read_managed(in, true);
  in.finish();
  return http::created(to_json(create_managed(db, caller, academy_id, profile), true));
}

Response update_managed_member(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("id");
  const auto user_id = ctx.id_param("userId");
  http::BodyReader in(ctx);
  const auto changes = read_managed(in, false);
  in.finish();
  return http::ok(to_json(update_managed(db, caller, academy_id, user_id, changes), true));
}

Response delete_managed_member(db::Database& db, const RouteSettings& s, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  // A stored photo key comes back only when the deleted account had one; its file is removed after
  // the service call has returned.
  if (const auto key = delete_managed(db, caller, ctx.id_param("id"), ctx.id_param("userId"))) {
    s.files->remove_file(*key);
  }
  return http::no_content();
}

Response start_transfer(db::Database& db, const RouteSettings& s, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("id");
  const auto user_id = ctx.id_param("userId");
  http::BodyReader in(ctx);
  const auto email = auth::read_email(in, "email");
  in.finish();
  // The throttle key is passed so `transfer::start` can limit how often the mail is resent.
  transfer::start(db, {s.web_app_url, s.throttle_key}, caller, academy_id, user_id, email);
  return http::ok({{"sent", true}, {"email", email}});
}

Response complete_transfer(db::Database& db, RequestContext& ctx) {
  // This route takes no caller; the transfer is identified by the query id and authorised by the
  // body token.
  const auto id_text = ctx.query("id").value_or("");
  std::int64_t id = 0;
  for (char ch : id_text) {
    // Any non-digit, or a value already above 10^14 before the next digit, sets the id to 0, which
    // is rejected below as an invalid token; the bound keeps `id * 10 + 9` well inside 64 bits.
    // Examples: "12a" gives 0, "" gives 0.
    if (ch < '0' || ch > '9' || id > 100'000'000'000'000) {
      id = 0;
      break;
    }
    id = id * 10 + (ch - '0');
  }
  const auto body = ctx.json();
  const auto text = [&](const char* name) -> std::string {
    // A missing body, a non-object or a non-string field all read as an empty string, so bad input
    // ends in the coded errors below rather than in field errors.
    if (!body.is_object() || !body.contains(name) || !body[name].is_string()) return {};
    return body[name].get<std::string>();
  };
  const auto token = text("token");
  const auto password = text("password");
  // The token must be between 1 and 512 bytes.
  if (id <= 0 || token.empty() || token.size() > 512) throw http::ApiError::coded(400, "invalid_token");
  // Only an upper bound of 512 bytes is checked here; the password is then handed to
  // `transfer::complete`.
  if (password.size() > 4 * 128) throw http::ApiError::coded(400, "weak_password");
  transfer::complete(db, id, token, password);
  // The confirmation text is translated into the request's language.
  return http::ok({{"transferred", true}, {"message", i18n::text(ctx.lang(), "messages.managed_account_transferred")}});
}

Response presign(db::Database& db, const RouteSettings& s, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("id");
  const auto user_id = ctx.id_param("userId");
  const auto type = files::requested_image_type(ctx);
  return http::ok(files::presigned_json(presign_photo(db, *s.files, caller, academy_id, user_id, type)));
}

Response save(db::Database& db, const RouteSettings& s, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("id");
  const auto user_id = ctx.id_param("userId");
  http::BodyReader in(ctx);
  // The upload to use comes in the body as "photoId"; it is the id that the presign step gave out.
  const auto upload_id = in.id("photoId");
  in.finish();
  return http::ok(to_json(save_photo(db, *s.files, caller, academy_id, user_id, upload_id), true));
}

Response remove_photo(db::Database& db, const RouteSettings& s, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  delete_photo(db, *s.files, caller, ctx.id_param("id"), ctx.id_param("userId"));
  return http::no_content();
}

}  // namespace

void register_routes(http::Router& router, db::Database& db, RouteSettings settings) {
  // The settings are moved into one shared pointer; each closure made by `with` copies that
  // pointer, so the settings stay alive for as long as any route holds its closure.
  auto s = std::make_shared<const RouteSettings>(std::move(settings));
  // Adapts the handlers that need settings to the router's single-argument form; `plain` does the
  // same for those that need only the database.
  const auto with = [&db, s](Response (*handler)(db::Database&, const RouteSettings&, RequestContext&)) {
    return [&db, s, handler](RequestContext& ctx) { return handler(db, *s, ctx); };
  };
  const auto plain = [&db](Response (*handler)(db::Database&, RequestContext&)) {
    return [&db, handler](RequestContext& ctx) { return handler(db, ctx); };
  };
  // `acting` binds one action to `member_action`, and `owners` binds an action and the body key
  // naming the member to `owner_change`.
  const auto acting = [&db](Action action) {
    return [&db, action](RequestContext& ctx) { return member_action(db, action, ctx); };
  };
  const auto owners = [&db](Action action, const char* member) {
    return [&db, action, member](RequestContext& ctx) { return owner_change(db, action, member, ctx); };
  };
  const std::string users = "/api/academies/{id}/users";
  const std::string member = users + "/{userId}";
  router.get(users, plain(list_members));
  router.post(users, with(create_member));
  router.get(users + "/inactive", plain(inactive_members));
  router.post(users + "/owner-managed", plain(create_managed_member));
  router.put(member + "/validate", acting(Action::validate));
  router.put(member + "/block", acting(Action::block));
  router.put(member + "/promote-to-professor", acting(Action::promote));
  router.put(member + "/demote-to-student", acting(Action::demote));
  router.del(member, plain(exclude_member));
  router.put(member + "/owner-managed", plain(update_managed_member));
  router.del(member + "/owner-managed", with(delete_managed_member));
  router.post(member + "/transfer-managed-account", with(start_transfer));
  router.post(member + "/photo/presign", with(presign));
  router.post(member + "/photo", with(save));
  router.del(member + "/photo", with(remove_photo));
  // The owner routes name the member in the body; switch-main uses the key "newOwnerId".
  router.post("/api/academies/{id}/owners", owners(Action::add_owner, "userId"));
  router.post("/api/academies/{id}/owners/remove", owners(Action::remove_owner, "userId"));
  router.put("/api/academies/{id}/owners/switch-main", owners(Action::make_main_owner, "newOwnerId"));
  // This route calls no `require_caller`: a managed account is completed with the mailed token
  // instead.
  router.post("/api/auth/transfer-managed-account/complete", plain(complete_transfer));
}

}  // namespace matwise::members
