/*
 * Exercises the database layer against whichever engine TestDatabase provides: parameter binding,
 * aggregate reads, transactions, error classification, pooled concurrency and the text form of
 * instants. Each fixture test opens a fresh database and creates the items table before anything
 * runs. Later tests cover helpers that need no fixture: placeholder rewriting and the timestamp
 * normalisers. The PostgreSQL session test runs only when a server URL is supplied.
 */
#include "db/database.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "db/postgres.hpp"
#include "db/time.hpp"
#include "support/test_database.hpp"

namespace matwise::test {
namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The concurrent-writer test counts on this pool being smaller than its six threads.
    db = database.open(3);
    db->acquire()->execute_script(
        "CREATE TABLE items ("
        " id INTEGER PRIMARY KEY,"
        " name TEXT NOT NULL UNIQUE,"
        " qty BIGINT,"
        " price DOUBLE PRECISION,"
        " active BOOLEAN NOT NULL DEFAULT FALSE)");
  }
  TestDatabase database;
  std::unique_ptr<db::Database> db;
};

TEST_F(DatabaseTest, ParametersRoundTripWithTheirTypes) {
  // The name carries both quote kinds and a question mark, so it reads back intact only if values
  // are bound rather than spliced into the SQL. 5000000000 is above the 32-bit range, so it also
  // checks 64-bit binding.
  db->execute("INSERT INTO items (id, name, qty, price, active) VALUES (?, ?, ?, ?, ?)",
              {1, "l'étoile \"quoted\" ?", 5000000000LL, 2.5, true});
  // Both nullptr and an empty optional must bind as SQL NULL.
  db->execute("INSERT INTO items (id, name, qty, price, active) VALUES (?, ?, ?, ?, ?)",
              {2, "empty", nullptr, std::optional<double>{}, false});

  auto rows = db->query("SELECT id, name, qty, price, active FROM items ORDER BY id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].int64("id"), 1);
  EXPECT_EQ(rows[0].text("name"), "l'étoile \"quoted\" ?");
  EXPECT_EQ(rows[0].int64("qty"), 5000000000LL);
  EXPECT_DOUBLE_EQ(rows[0].real("price"), 2.5);
  EXPECT_TRUE(rows[0].boolean("active"));
  EXPECT_TRUE(rows[1].is_null("qty"));
  EXPECT_TRUE(rows[1].is_null("price"));
  EXPECT_EQ(rows[1].opt_int64("qty"), std::nullopt);
  EXPECT_FALSE(rows[1].boolean("active"));
}

TEST_F(DatabaseTest, AggregatesReadTheSameOnBothEngines) {
  // Seeds qty 10, 20 and 30, so the expected count is 3, the sum 60 and the mean 20.
  for (int i = 1; i <= 3; ++i) db->execute("INSERT INTO items (id, name, qty) VALUES (?, ?, ?)", {i, std::to_string(i), i * 10});
  auto row = db->query_one("SELECT COUNT(*) AS n, SUM(qty) AS total, AVG(qty) AS mean FROM items WHERE qty > ?", {0});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->int64("n"), 3);
  EXPECT_EQ(row->int64("total"), 60);  // PostgreSQL sums bigints as numeric
  EXPECT_DOUBLE_EQ(row->real("mean"), 20.0);
  // query_one yields an empty result, tested as false, when no row matches.
  EXPECT_FALSE(db->query_one("SELECT id FROM items WHERE name = ?", {"none"}));
}

TEST_F(DatabaseTest, TransactionCommitsOrRollsBackAsAWhole) {
  db->transaction([](db::Connection& c) {
    c.execute("INSERT INTO items (id, name) VALUES (?, ?)", {1, "kept"});
    c.execute("INSERT INTO items (id, name) VALUES (?, ?)", {2, "kept too"});
  });
  // The throw inside the body must roll back row 3 and reach the caller as the same exception
  // type.
  EXPECT_THROW(db->transaction([](db::Connection& c) {
    c.execute("INSERT INTO items (id, name) VALUES (?, ?)", {3, "dropped"});
    throw std::runtime_error("domain rule failed");
  }),
               std::runtime_error);
  // transaction returns whatever the body returns; only rows 1 and 2 survive the failed run.
  const auto n = db->transaction(
      [](db::Connection& c) { return c.query_one("SELECT COUNT(*) AS n FROM items")->int64("n"); }, db::TxMode::read);
  EXPECT_EQ(n, 2);
  // The connection that rolled back is healthy and reused.
  EXPECT_EQ(db->execute("UPDATE items SET qty = ? WHERE id = ?", {7, 1}), 1);
}

TEST_F(DatabaseTest, ConstraintViolationsAreClassified) {
  db->execute("INSERT INTO items (id, name) VALUES (?, ?)", {1, "a"});
  try {
    // The duplicate is on name, since id 2 is free, so the error must come from the UNIQUE
    // constraint even when raised inside a transaction.
    db->transaction([](db::Connection& c) { c.execute("INSERT INTO items (id, name) VALUES (?, ?)", {2, "a"}); });
    FAIL() << "duplicate accepted";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::unique_violation) << e.what();
  }
  try {
    // Binding nullptr to the NOT NULL name column must surface as a classified not-null error.
    db->execute("INSERT INTO items (id, name) VALUES (?, ?)", {3, nullptr});
    FAIL() << "null accepted";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::not_null_violation) << e.what();
  }
}

TEST_F(DatabaseTest, WrongParameterCountIsAnError) {
  // Two placeholders with one value must throw rather than run with a missing parameter.
  EXPECT_THROW(db->query("SELECT id FROM items WHERE id = ? AND name = ?", {1}), db::Error);
}

TEST_F(DatabaseTest, ConcurrentWritersAllSucceed) {
  // More writers than connections: each waits for a connection and for the write lock.
  std::vector<std::thread> writers;
  // Ids are t*100+i with i below 20, so the ranges of the six threads never overlap and no insert
  // should fail on a duplicate.
  for (int t = 0; t < 6; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) {
        db->transaction([&](db::Connection& c) {
          c.execute("INSERT INTO items (id, name) VALUES (?, ?)", {t * 100 + i, "w" + std::to_string(t * 100 + i)});
        });
      }
    });
  }
  for (auto& w : writers) w.join();
  // Six threads times twenty inserts gives 120 rows.
  EXPECT_EQ(db->query_one("SELECT COUNT(*) AS n FROM items")->int64("n"), 120);
}

TEST_F(DatabaseTest, InstantsComeBackInOneFixedWidthForm) {
  // PostgreSQL stores a real TIMESTAMPTZ; the other engine keeps the text itself. Both must read
  // back in the same form.
  db->acquire()->execute_script(db::engine_name(db->engine()) == "postgres"
                                    ? "CREATE TABLE events (at TIMESTAMPTZ NOT NULL)"
                                    : "CREATE TABLE events (at TEXT NOT NULL)");
  db->execute("INSERT INTO events (at) VALUES (?)", {"2025-03-04T05:06:07.890Z"});
  EXPECT_EQ(db->query_one("SELECT at FROM events")->text("at"), "2025-03-04T05:06:07.890Z");
}

// A server, database or role may default to another date style or client
// encoding; instants must still read back in the one form the code compares as
// text, and texts must arrive as the UTF-8 they are.
TEST(PostgresSessionTest, ServerDefaultsDoNotChangeWhatIsReadOrStored) {
  // Without this URL the test is skipped, because it opens its own PostgreSQL connections.
  const char* url = std::getenv("MATWISE_TEST_DATABASE_URL");
  if (!url || !*url) GTEST_SKIP() << "PostgreSQL only";
  const std::string base(url);
  // The options parameter is appended to whatever query string the URL already has; %3D is the
  // URL-encoded equals sign.
  const auto sep = base.find('?') == std::string::npos ? "?" : "&";
  for (const char* option : {"DateStyle%3DGerman", "DateStyle%3DSQL,DMY", "DateStyle%3DPostgres,MDY",
                             "client_encoding%3DLATIN1"}) {
    SCOPED_TRACE(option);
    auto c = db::open_postgres(base + sep + "options=-c" + option);
    // 'Léa' has three code points but four UTF-8 bytes, so a count of 3 shows the text reached the
    // server undamaged under each setting.
    auto row = c->query_one("SELECT CAST(? AS TIMESTAMPTZ) AS at, char_length(?) AS n",
                            {"2025-03-04T05:06:07.890Z", "Léa"});
    EXPECT_EQ(row->text("at"), "2025-03-04T05:06:07.890Z");
    EXPECT_EQ(row->int64("n"), 3);
  }
}

TEST(PlaceholderRewriteTest, OnlyBarePlaceholdersAreNumbered) {
  // Question marks inside string literals, doubled quotes, quoted identifiers and comments stay as
  // they are. Only the remaining ones become $1, $2, numbered from left to right.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT 1", "SELECT 1"},
      {"a = ? AND b = ?", "a = $1 AND b = $2"},
      {"name = '?' AND x = ?", "name = '?' AND x = $1"},
      {"name = 'it''s ?' AND x = ?", "name = 'it''s ?' AND x = $1"},
      {"\"odd?col\" = ?", "\"odd?col\" = $1"},
      {"x = ? -- why?\n AND y = ?", "x = $1 -- why?\n AND y = $2"},
      {"x = ? /* ? */ AND y = ?", "x = $1 /* ? */ AND y = $2"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(db::rewrite_placeholders(in), out) << in;
}

TEST(TimeTest, PostgresTimestampsAreNormalised) {
  // The fraction is padded or cut to three digits: .89 becomes .890, none becomes .000 and .123456
  // becomes .123. A bare date passes through unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"2025-03-04 05:06:07.89+00", "2025-03-04T05:06:07.890Z"},
      {"2025-03-04 05:06:07+00", "2025-03-04T05:06:07.000Z"},
      {"2025-03-04 05:06:07.123456+00", "2025-03-04T05:06:07.123Z"},
      {"2025-03-04", "2025-03-04"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(db::normalize_pg_timestamp(in), out) << in;
  EXPECT_EQ(db::format_utc(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123))),
            "2023-11-14T22:13:20.123Z");
  // The fixed form YYYY-MM-DDTHH:MM:SS.mmmZ is 10+1+8+1+3+1 = 24 characters.
  EXPECT_EQ(db::now_utc().size(), 24u);
}

}  // namespace
}  // namespace matwise::test
