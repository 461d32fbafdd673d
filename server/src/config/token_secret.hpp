#pragma once

#include <filesystem>
#include <string>

namespace matwise::config {

// The key that signs access tokens: MATWISE_TOKEN_SECRET when given, else a
// random key kept in DATA_DIR/secrets/token.key (directory 0700, file 0600),
// created on first start and reused after, so tokens survive a restart.
std::string load_token_secret(const std::filesystem::path& data_dir);

// The same for any named 32-byte key under DATA_DIR/secrets (the key that
// encrypts second-factor secrets is "mfa.key").
std::string load_secret_key(const std::filesystem::path& data_dir, const std::string& file_name);

}  // namespace matwise::config
