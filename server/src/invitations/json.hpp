#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "http/body_reader.hpp"
#include "invitations/service.hpp"
#include "invitations/store.hpp"

// The invitation record on the wire.
namespace matwise::invitations {

nlohmann::json to_json(const Invitation& invitation);
nlohmann::json to_json(const std::vector<Invitation>& invitations);

// {email, role}: the e-mail trimmed and lower-cased, the role "Professor" or "Owner".
Request read_request(http::BodyReader& in);
// {role?, status?: "revoked", resend?: true}
Changes read_changes(http::BodyReader& in);

}  // namespace matwise::invitations
