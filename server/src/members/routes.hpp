#pragma once

#include <memory>
#include <string>

#include "db/database.hpp"
#include "files/file_store.hpp"
#include "http/router.hpp"

// An academy's members: the lists, the owners' actions on members, the
// accounts the academy manages and their handing over.
namespace matwise::members {

struct RouteSettings {
  std::string web_app_url;   // links in mails
  std::string throttle_key;  // keys the resend limit of transfer mails
  std::shared_ptr<const files::FileStore> files;
};

void register_routes(http::Router& router, db::Database& db, RouteSettings settings);

}  // namespace matwise::members
