#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "files/file_store.hpp"
#include "http/context.hpp"

// What every picture's upload address request reads and answers.
namespace matwise::files {

// The picture type the client names in an optional `contentType` body
// member; JPEG (what the cropper sends) when there is no body.
std::string requested_image_type(http::RequestContext& ctx);

// The shape of a storage service's answer: no form fields, the address
// takes the bytes.
nlohmann::json presigned_json(const Presigned& p);

}  // namespace matwise::files
