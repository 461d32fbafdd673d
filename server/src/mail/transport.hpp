#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "config/settings.hpp"
#include "mail/message.hpp"

namespace matwise::mail {

// The way out for one message; only the outbox sender calls it.
class Transport {
 public:
  virtual ~Transport() = default;
  // Delivers the message and answers where it went, for the log (a file
  // path, the relay); throws on failure with a reason that names neither the
  // recipient nor any secret, as it is logged and stored.
  virtual std::string deliver(const Mail& mail) = 0;
};

// SMTP through libcurl when MATWISE_SMTP_URL is set, else one .eml file per
// message under DATA_DIR/mail (0600), which tests and local runs read.
std::unique_ptr<Transport> make_transport(const config::Settings& settings);

// CURLOPT_USE_SSL for a relay. smtps:// is TLS from the start. On smtp://,
// credentials (MATWISE_SMTP_USER or user:password in the URL) travel only
// after STARTTLS, unless plaintext was allowed on purpose; without
// credentials STARTTLS is used when the relay offers it.
long smtp_use_ssl(std::string_view url, bool has_user, bool allow_plaintext);

}  // namespace matwise::mail
