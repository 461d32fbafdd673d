/*
 * Gives each test a database of its own. A temporary folder is always made. With a PostgreSQL URL
 * set, a fresh schema is created and selected through a search_path option added to the URL;
 * otherwise the URL is a SQLite file inside the folder. The destructor drops the schema and
 * removes the folder.
 */
#include "support/test_database.hpp"


#include <cstdlib>

#include "auth/crypto.hpp"
#include "db/open.hpp"
#include "db/postgres.hpp"

namespace matwise::test {
namespace {

const char* postgres_url() {
  const char* v = std::getenv("MATWISE_TEST_DATABASE_URL");
  // An empty variable counts as unset, so SQLite is used.
  return (v && *v) ? v : nullptr;
}

}  // namespace

bool TestDatabase::using_postgres() { return postgres_url() != nullptr; }

TestDatabase::TestDatabase() {
  dir_ = std::filesystem::temp_directory_path() / ("matwise-test-" + auth::random_hex(8));
  std::filesystem::create_directories(dir_);
  if (const char* base = postgres_url()) {
    base_url_ = base;
    // The name is ours (hex only), never input: safe to place in the SQL.
    schema_ = "t_" + auth::random_hex(8);
    db::open_postgres(base_url_)->execute_script("CREATE SCHEMA " + schema_);
    // The option is appended with ? or &, depending on whether the base URL already has a query,
    // so each pooled connection starts in the new schema.
    url_ = base_url_ + (base_url_.find('?') == std::string::npos ? "?" : "&") +
           "options=-csearch_path%3D" + schema_;
  } else {
    url_ = (dir_ / "matwise.db").string();
  }
}

TestDatabase::~TestDatabase() {
  if (!schema_.empty()) {
    // Errors while dropping are swallowed so the destructor does not throw.
    try {
      db::open_postgres(base_url_)->execute_script("DROP SCHEMA " + schema_ + " CASCADE");
    } catch (...) {
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::unique_ptr<db::Database> TestDatabase::open(std::size_t pool_size) const {
  return db::open_database(url_, pool_size);
}

}  // namespace matwise::test
