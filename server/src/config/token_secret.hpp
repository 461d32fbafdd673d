#pragma once

#include <filesystem>
#include <string>

namespace matwise::config {

// The key that signs access tokens: MATWISE_TOKEN_SECRET when given, else a
// random key kept in DATA_DIR/secrets/token.key (directory 0700, file 0600),
// created on first start and reused after, so tokens survive a restart.
std::string load_token_secret(const std::filesystem::path& data_dir);

}  // namespace matwise::config
