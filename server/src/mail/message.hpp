#pragma once

#include <string>

namespace matwise::mail {

struct Mail {
  std::string to;       // one address
  std::string subject;  // UTF-8
  std::string body;     // UTF-8 plain text, always present: some readers show nothing else
  std::string html{};   // UTF-8 HTML alternative; empty sends plain text only
};

// The message as it goes on the wire (headers, blank line, body), CRLF ends.
// With an HTML body it is multipart/alternative, plain text first.
std::string render(const Mail& mail, const std::string& from);

// The address in "Name <a@b>" or "a@b", in angle brackets for the SMTP envelope.
std::string envelope_address(const std::string& address);

}  // namespace matwise::mail
