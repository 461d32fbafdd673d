/*
 * Builds the auth Context from the settings. Each key comes from its environment setting when
 * present, and otherwise from a key file under the data directory.
 */
#include "auth/context.hpp"

#include "config/token_secret.hpp"

namespace matwise::auth {

Context make_context(const config::Settings& settings) {
  Context c;
  c.token_secret = settings.token_secret_from_env ? *settings.token_secret_from_env
                                                  : config::load_token_secret(settings.data_dir);
  c.mfa_key = settings.mfa_key_from_env ? *settings.mfa_key_from_env
                                        : config::load_secret_key(settings.data_dir, "mfa.key");
  c.web_app_url = settings.web_app_url;
  c.session_max_days = settings.session_max_days;
  return c;
}

}  // namespace matwise::auth
