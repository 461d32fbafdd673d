#pragma once

#include "auth/context.hpp"
#include "config/settings.hpp"
#include "db/database.hpp"

namespace matwise::app {

// On the first start with MATWISE_DEMO_DATA=1: demo accounts with random
// passwords, written once to DATA_DIR/demo-accounts.txt (0600) and to the
// log. Later starts find the accounts and do nothing.
void seed_demo_accounts(const config::Settings& settings, db::Database& db, const auth::Context& ctx);

}  // namespace matwise::app
