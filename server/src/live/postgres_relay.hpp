#pragma once

#include <memory>
#include <string>

#include "live/hub.hpp"

namespace matwise::live {

// Carries the hub's publications to the other instances on the same
// PostgreSQL database and schema, and theirs to this hub.
std::unique_ptr<Relay> make_postgres_relay(Hub& hub, const std::string& database_url);

// For tests: true once the relay listens.
bool relay_listening(const Relay& relay);

}  // namespace matwise::live
