#include "config/settings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "config/token_secret.hpp"
#include "support/test_database.hpp"

namespace matwise::config {
namespace {

Settings load(std::map<std::string, std::string> env) {
  return load_settings([env](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
}

TEST(SettingsTest, DefaultsAreSafe) {
  const auto s = load({});
  EXPECT_EQ(s.port, 8080);
  EXPECT_EQ(s.bind, "127.0.0.1");
  EXPECT_EQ(s.data_dir, "data");
  EXPECT_EQ(s.database_url, "data/matwise.db");
  EXPECT_EQ(s.client_dir, "client/dist");
  EXPECT_EQ(s.max_body_bytes, 1024u * 1024u);
  // The Vite dev server's origins only in development.
  EXPECT_EQ(s.cors_origins, (std::vector<std::string>{"http://127.0.0.1:8080", "matwise://localhost"}));
  EXPECT_FALSE(s.dev);
  EXPECT_EQ(s.workers, 2 * s.threads);
  EXPECT_EQ(s.max_connections, 10000u);
  EXPECT_TRUE(s.trusted_proxies.empty());
  EXPECT_TRUE(s.csp_connect_sources.empty());
  EXPECT_FALSE(s.token_secret_from_env);
  EXPECT_TRUE(s.smtp_url.empty());  // mail goes to files
  EXPECT_FALSE(s.demo_data);
}

TEST(SettingsTest, EnvironmentOverridesDefaults) {
  const auto s = load({{"MATWISE_PORT", "9000"},
                       {"MATWISE_DATA_DIR", "/var/lib/matwise"},
                       {"MATWISE_WEB_APP_URL", "https://app.example.com/"},
                       {"MATWISE_THREADS", "4"},
                       {"MATWISE_LOG_LEVEL", "debug"}});
  EXPECT_EQ(s.port, 9000);
  // The database follows the data directory unless given.
  EXPECT_EQ(s.database_url, "/var/lib/matwise/matwise.db");
  EXPECT_EQ(s.web_app_url, "https://app.example.com");
  EXPECT_EQ(s.cors_origins.front(), "https://app.example.com");
  EXPECT_EQ(s.threads, 4u);

  const auto listed = load({{"MATWISE_CORS_ORIGINS", " https://a.example , https://b.example/ "}});
  EXPECT_EQ(listed.cors_origins, (std::vector<std::string>{"https://a.example", "https://b.example"}));
  EXPECT_EQ(load({{"MATWISE_PORT", ""}}).port, 8080);  // empty means default

  const auto tuned = load({{"MATWISE_WORKERS", "6"},
                           {"MATWISE_MAX_CONNECTIONS", "50"},
                           {"MATWISE_TRUSTED_PROXIES", "10.0.0.0/8, ::1"},
                           {"MATWISE_CSP_CONNECT_SRC", "https://eu.i.posthog.com, https://*.ingest.sentry.io:443"}});
  EXPECT_EQ(tuned.workers, 6u);
  EXPECT_EQ(tuned.max_connections, 50u);
  EXPECT_TRUE(tuned.trusted_proxies.contains("10.20.30.40"));
  EXPECT_FALSE(tuned.trusted_proxies.contains("11.0.0.1"));
  EXPECT_EQ(tuned.csp_connect_sources,
            (std::vector<std::string>{"https://eu.i.posthog.com", "https://*.ingest.sentry.io:443"}));
}

TEST(SettingsTest, DevelopmentAddsTheDevServerOrigins) {
  const std::vector<std::string> dev_origins = {"http://localhost:5173", "http://127.0.0.1:5173"};
  auto with_dev = [&](std::vector<std::string> v) {
    v.insert(v.end(), dev_origins.begin(), dev_origins.end());
    return v;
  };
  EXPECT_TRUE(load({{"MATWISE_DEV", "1"}}).dev);
  EXPECT_EQ(load({{"MATWISE_DEV", "1"}}).cors_origins, with_dev({"http://127.0.0.1:8080", "matwise://localhost"}));
  EXPECT_EQ(load({{"MATWISE_DEV", "1"}, {"MATWISE_CORS_ORIGINS", "https://a.example, http://localhost:5173"}}).cors_origins,
            (std::vector<std::string>{"https://a.example", "http://localhost:5173", "http://127.0.0.1:5173"}));
  EXPECT_EQ(load({{"MATWISE_DEV", "0"}}).cors_origins,
            (std::vector<std::string>{"http://127.0.0.1:8080", "matwise://localhost"}));
}

TEST(SettingsTest, BadValuesNameTheVariable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"MATWISE_PORT", "eighty"},         {"MATWISE_PORT", "70000"},      {"MATWISE_THREADS", "0"},
      {"MATWISE_LOG_LEVEL", "verbose"},   {"MATWISE_TOKEN_SECRET", "short"}, {"MATWISE_MAX_BODY_BYTES", "-1"},
      {"MATWISE_MFA_KEY", "short"},       {"MATWISE_SMTP_URL", "http://mail.example"},
      {"MATWISE_DEMO_DATA", "yes"},       {"MATWISE_SMTP_ALLOW_PLAINTEXT", "yes"},
      {"MATWISE_DEV", "true"},            {"MATWISE_WORKERS", "0"},        {"MATWISE_MAX_CONNECTIONS", "0"},
      {"MATWISE_TRUSTED_PROXIES", "proxy.example"},
      {"MATWISE_TRUSTED_PROXIES", "10.0.0.0/40"},
      {"MATWISE_CSP_CONNECT_SRC", "'unsafe-inline'"},
      {"MATWISE_CSP_CONNECT_SRC", "https://a.example; script-src *"},
      {"MATWISE_CSP_CONNECT_SRC", "*"},   {"MATWISE_CSP_CONNECT_SRC", "https://a.example/path"},
      {"MATWISE_CSP_CONNECT_SRC", "data:"},
  };
  for (const auto& [name, value] : cases) {
    try {
      load({{name, value}});
      ADD_FAILURE() << name << "=" << value << " accepted";
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

TEST(SettingsTest, DescriptionHidesSecrets) {
  const auto s = load({{"MATWISE_TOKEN_SECRET", std::string(40, 'k')},
                       {"MATWISE_MFA_KEY", std::string(40, 'q')},
                       {"MATWISE_SMTP_URL", "smtps://smtp.example:465"},
                       {"MATWISE_SMTP_PASSWORD", "m4ilpass"},
                       {"MATWISE_DATABASE_URL", "postgresql://matwise:pa55word@db.example/matwise"}});
  const auto text = describe(s);
  EXPECT_EQ(text.find("qqqq"), std::string::npos) << text;
  EXPECT_EQ(text.find("m4ilpass"), std::string::npos) << text;
  EXPECT_EQ(text.find("kkkk"), std::string::npos) << text;
  EXPECT_EQ(text.find("pa55word"), std::string::npos) << text;
  EXPECT_NE(text.find("db.example"), std::string::npos) << text;

  const auto in_query = load({{"MATWISE_DATABASE_URL", "postgresql://db.example/m?sslmode=require&password=s3cret"}});
  EXPECT_EQ(describe(in_query).find("s3cret"), std::string::npos);
}

TEST(TokenSecretTest, CreatedPrivatelyOnceThenReused) {
  test::TestDatabase scratch;
  const auto data = scratch.dir() / "data";
  const auto first = load_token_secret(data);
  EXPECT_EQ(first.size(), 32u);

  struct stat dir_st {}, file_st {};
  ASSERT_EQ(::stat((data / "secrets").c_str(), &dir_st), 0);
  ASSERT_EQ(::stat((data / "secrets" / "token.key").c_str(), &file_st), 0);
  EXPECT_EQ(dir_st.st_mode & 0777, 0700u);
  EXPECT_EQ(file_st.st_mode & 0777, 0600u);

  EXPECT_EQ(load_token_secret(data), first);
  // A damaged key file stops the start rather than silently replacing tokens' key.
  std::ofstream(data / "secrets" / "token.key") << "not-hex";
  EXPECT_THROW(load_token_secret(data), std::runtime_error);
}

}  // namespace
}  // namespace matwise::config
