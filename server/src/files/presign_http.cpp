/*
 * Shared request and answer shapes for the endpoints that hand out upload addresses. They read
 * which picture type the client wants and turn a Presigned into the client's JSON.
 */
#include "files/presign_http.hpp"

#include "http/body_reader.hpp"

namespace matwise::files {

std::string requested_image_type(http::RequestContext& ctx) {
  std::string type = "image/jpeg";
  // A request with no JSON body keeps the JPEG default; with a body, contentType is limited to the
  // three picture types.
  if (!ctx.json().is_null()) {
    http::BodyReader in(ctx);
    type = in.optional_choice("contentType", {"image/jpeg", "image/png", "image/webp"}).value_or(type);
    in.finish();
  }
  return type;
}

nlohmann::json presigned_json(const Presigned& p) {
  // photoId carries the upload id; fields is always an empty object.
  return {{"presignedUrl", p.url},
          {"fields", nlohmann::json::object()},
          {"photoId", p.upload_id},
          {"contentType", p.content_type},
          {"maxBytes", p.max_bytes},
          {"expiresAt", p.expires_at}};
}

}  // namespace matwise::files
