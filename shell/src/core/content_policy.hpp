#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace matwise {

using Header = std::pair<std::string, std::string>;

// Where a client built for the desktop program sends its API calls: its
// VITE_API_BASE_URL, or the local server when that was left empty (the page's
// own matwise: origin cannot answer them). The origin of that address;
// throws std::invalid_argument when it is not an http(s) address.
std::string client_api_origin(std::string_view api_base_url);

// The content-security policy of one document of the embedded client: the
// server's policy for the web client, with the API origin (and its ws/wss
// form) added, since the page is not served by the API's own origin here.
// Inline <style> elements of `document` are allowed by their hashes, so no
// other inline style is.
std::string content_security_policy(std::string_view api_origin, std::string_view document);

// The headers an answer of the embedded client carries: the policy on
// documents, and on every answer the headers that keep the referrer, content
// sniffing and framing in check.
class ResponsePolicy {
 public:
  explicit ResponsePolicy(std::string api_origin) : api_origin_(std::move(api_origin)) {}
  std::vector<Header> headers_for(std::string_view content_type, std::string_view body) const;

 private:
  std::string api_origin_;
};

}  // namespace matwise
