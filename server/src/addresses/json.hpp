#pragma once

#include <nlohmann/json.hpp>

#include "addresses/store.hpp"
#include "http/body_reader.hpp"

// The Address record on the wire, both ways.
namespace matwise::addresses {

nlohmann::json to_json(const Address& address);
nlohmann::json to_json(const std::vector<Address>& addresses);

// The members of an address form. With `creating`, name and place_id are
// required; otherwise every member is optional (a partial update).
AddressFields read_address(http::BodyReader& in, bool creating);

}  // namespace matwise::addresses
