/*
 * Turns invitation records into the JSON the client reads, and reads the create and update bodies
 * through a BodyReader. Field problems are recorded on the reader with in.fail, and the route's
 * later in.finish() acts on them. Roles cross the wire as "Professor" or "Owner" and are kept as
 * lower-case codes through the helpers in rules.hpp.
 */
#include "invitations/json.hpp"

#include "invitations/rules.hpp"
#include "users/store.hpp"
#include "util/text.hpp"

namespace matwise::invitations {
namespace {

using nlohmann::json;

// Yields the stored role code. It yields nothing when the field is absent, when it already failed
// its length check, or when it names no known role. Only in the last case does it also mark "role"
// invalid. With required set, an absent role goes through in.text, whose own rules decide that
// error.
std::optional<std::string> read_role(http::BodyReader& in, bool required) {
  const auto text = required ? std::optional<std::string>(in.text("role", {.max = 32}))
                             : in.optional_text("role", {.max = 32});
  if (!text || in.failed("role")) return std::nullopt;
  auto role = role_from_wire(*text);
  if (!role) in.fail("role", {"validation.invalid", {}});
  return role;
}

}  // namespace

json to_json(const Invitation& i) {
  return {
      {"id", i.id},
      {"academy_id", i.academy_id},
      {"email", i.email},
      {"role", role_to_wire(i.role)},
      {"status", i.status},
      {"invited_by", i.invited_by},
      {"expires_at", i.expires_at},
      {"accepted_at", i.accepted_at ? json(*i.accepted_at) : json(nullptr)},
      {"created_at", i.created_at},
      {"updated_at", i.updated_at},
  };
}

json to_json(const std::vector<Invitation>& list) {
  auto out = json::array();
  for (const auto& i : list) out.push_back(to_json(i));
  return out;
}

Request read_request(http::BodyReader& in) {
  Request r;
  r.email = users::normalize_email(in.text("email", {.max = 254}));
  if (!in.failed("email") && !util::valid_email(r.email)) in.fail("email", {"validation.email", {}});
  // A bad or missing role becomes the empty string here. The error already recorded on the reader
  // is what the caller's finish() acts on.
  r.role = read_role(in, true).value_or("");
  return r;
}

Changes read_changes(http::BodyReader& in) {
  Changes ch;
  ch.role = read_role(in, false);
  // status may only carry "revoked", and its presence alone sets revoke.
  ch.revoke = in.optional_choice("status", {"revoked"}).has_value();
  ch.resend = in.optional_boolean("resend").value_or(false);
  return ch;
}

}  // namespace matwise::invitations
