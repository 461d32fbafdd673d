#pragma once

#include <memory>

#include "auth/context.hpp"
#include "db/database.hpp"
#include "http/router.hpp"

namespace matwise::auth {

// Sign-up, sign-in, renewal, sign-out, the second factor and e-mail
// verification under /api/auth/.
void register_routes(http::Router& router, db::Database& db, std::shared_ptr<const Context> ctx);

}  // namespace matwise::auth
