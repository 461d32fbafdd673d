#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "config/settings.hpp"

namespace matwise::mail {

struct Mail {
  std::string to;       // one address
  std::string subject;  // UTF-8
  std::string body;     // UTF-8 plain text
};

// Where mail goes. send() throws on failure; callers decide whether the
// request still succeeds (a verification mail can be asked for again).
class Mailer {
 public:
  virtual ~Mailer() = default;
  virtual void send(const Mail& mail) = 0;
};

// SMTP when MATWISE_SMTP_URL is set, else one .eml file per message under
// DATA_DIR/mail and a log line with the subject and recipient.
std::unique_ptr<Mailer> make_mailer(const config::Settings& settings);

// The message as it goes on the wire (headers, blank line, body), CRLF ends.
std::string render(const Mail& mail, const std::string& from);

}  // namespace matwise::mail
