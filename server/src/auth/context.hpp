#pragma once

#include <cstdint>
#include <string>

#include "config/settings.hpp"

namespace matwise::auth {

// What the account endpoints need besides the database: the keys and the
// session lifetime. Built once at start.
struct Context {
  std::string token_secret;  // signs access tokens, keys the lockout subjects
  std::string mfa_key;       // encrypts TOTP secrets, keys backup-code hashes
  std::string web_app_url;   // links in mails
  int session_max_days = 30;  // from sign-in, whatever the renewals
};

// Keys from the settings, else from DATA_DIR/secrets (created on first use).
Context make_context(const config::Settings& settings);

}  // namespace matwise::auth
