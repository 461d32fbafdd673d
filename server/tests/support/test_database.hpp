#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "db/database.hpp"

namespace matwise::test {

// A database of its own for one test: a fresh SQLite file in a temporary
// folder, or, when MATWISE_TEST_DATABASE_URL is set, a fresh PostgreSQL
// schema on that server (dropped afterwards). Nothing is shared between
// tests, so they can run in parallel.
class TestDatabase {
 public:
  TestDatabase();
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  static bool using_postgres();

  // The URL a server or command is given (MATWISE_DATABASE_URL).
  const std::string& url() const { return url_; }
  // A temporary folder for this test (data dir, client files...).
  const std::filesystem::path& dir() const { return dir_; }
  // A new pool on this database, not yet migrated.
  std::unique_ptr<db::Database> open(std::size_t pool_size = 2) const;

 private:
  std::filesystem::path dir_;
  std::string url_;
  std::string base_url_;
  std::string schema_;
};

}  // namespace matwise::test
