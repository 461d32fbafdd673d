/*
 * Checks how a client's address is chosen. `TrustedProxies::parse` reads a comma-separated list of
 * IPv4 and IPv6 addresses and prefix ranges, and it throws `std::invalid_argument` on any
 * malformed entry. `client_address` then believes the `X-Forwarded-For` chain only when the
 * connecting peer is in that list. The last test runs the same rule through a started
 * `HttpServer`, whose `ServerOptions::trusted_proxies` decides what `remote_address` handlers see.
 */
#include "http/client_address.hpp"

#include <gtest/gtest.h>

#include "http/envelope.hpp"
#include "http/server.hpp"
#include "support/http_client.hpp"

namespace matwise::http {
namespace {

TEST(TrustedProxiesTest, MatchesAddressesAndRangesOfBothFamilies) {
  // Spaces around entries are ignored and the empty entry between the two commas is skipped, which
  // is why four entries remain.
  const auto proxies = TrustedProxies::parse(" 172.16.0.0/12, 192.168.1.5 ,fd00::/8,,::1 ");
  EXPECT_EQ(proxies.size(), 4u);
  struct Case {
    const char* address;
    bool trusted;
  };
  const Case cases[] = {
      {"172.16.0.1", true},   {"172.31.255.255", true}, {"172.32.0.0", false}, {"172.15.255.255", false},
      {"192.168.1.5", true},  {"192.168.1.6", false},   {"fd12:3456::1", true}, {"fe00::1", false},
      {"::1", true},          {"::2", false},           {"::ffff:192.168.1.5", true},
      {"", false},            {"not an address", false}, {"192.168.1.5:80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(proxies.contains(c.address), c.trusted);
  }
  EXPECT_TRUE(TrustedProxies::parse("0.0.0.0/0").contains("203.0.113.9"));
  // An IPv4 range, even /0, never covers an IPv6 address.
  EXPECT_FALSE(TrustedProxies::parse("0.0.0.0/0").contains("2001:db8::1"));
  EXPECT_TRUE(TrustedProxies::parse("").empty());
}

TEST(TrustedProxiesTest, RefusesWhatIsNotAnAddressOrRange) {
  // One bad entry makes the whole list throw, as the last case shows, rather than being dropped.
  for (const char* list : {"10.0.0.0/33", "::/129", "10.0.0.0/", "10.0.0.0/x", "10.0.0.0/-1", "10.0.0.0/8/8",
                           "proxy.example", "10.0.0", "fe80::1%eth0", "10.0.0.1, 300.0.0.1"}) {
    SCOPED_TRACE(list);
    EXPECT_THROW(TrustedProxies::parse(list), std::invalid_argument);
  }
}

TEST(ClientAddressTest, BelievesForwardedForOnlyFromTrustedProxies) {
  const auto proxies = TrustedProxies::parse("10.0.0.0/8, 192.168.1.5, fd00::/8");
  const std::string many_proxies = [] {
    std::string s = "198.51.100.1";
    for (int i = 0; i < 100; ++i) s += ", 10.0.0." + std::to_string(i % 250 + 1);
    return s;
  }();
  struct Case {
    const char* name;
    std::string peer;
    std::vector<std::string> forwarded_for;  // one entry per header line
    std::string expected;
  };
  // The chain is read from the right past trusted entries to the first untrusted one. An
  // unreadable entry (garbage, a port, a zone, an empty item) stops the walk, and the answer is
  // the last trusted hop reached, which is the peer itself when the bad entry comes first. Answers
  // are normalised: IPv6 is lowercased and shortened, and IPv4-mapped addresses are shown as IPv4.
  const std::vector<Case> cases = {
      {"untrusted peer", "203.0.113.9", {"198.51.100.1"}, "203.0.113.9"},
      {"trusted peer, no header", "10.0.0.1", {}, "10.0.0.1"},
      {"trusted peer", "10.0.0.1", {"198.51.100.1"}, "198.51.100.1"},
      {"spoofed entries left of the client", "10.0.0.1", {"6.6.6.6, 198.51.100.1, 10.0.0.7"}, "198.51.100.1"},
      {"every hop trusted", "10.0.0.1", {"10.1.1.1, 192.168.1.5"}, "10.1.1.1"},
      {"several header lines", "10.0.0.1", {"6.6.6.6", "198.51.100.1, 10.0.0.3"}, "198.51.100.1"},
      {"unreadable entry", "10.0.0.1", {"198.51.100.1, garbage"}, "10.0.0.1"},
      {"unreadable entry past a proxy", "10.0.0.1", {"198.51.100.1, nonsense, 10.0.0.9"}, "10.0.0.9"},
      {"entry with a port", "10.0.0.1", {"198.51.100.1:5678"}, "10.0.0.1"},
      {"entry with a zone", "10.0.0.1", {"fe80::1%eth0"}, "10.0.0.1"},
      {"empty entry", "10.0.0.1", {"198.51.100.1,"}, "10.0.0.1"},
      {"IPv6 in its short form", "fd00::1", {" 2001:DB8:0::1 "}, "2001:db8::1"},
      {"IPv4-mapped IPv6", "10.0.0.1", {"::ffff:198.51.100.1"}, "198.51.100.1"},
      {"a longer chain than proxies make", "10.0.0.1", {many_proxies}, "10.0.0.85"},
      {"one endless entry", "10.0.0.1", {std::string(10000, '1')}, "10.0.0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Headers headers = {{"host", "x"}};
    for (const auto& v : c.forwarded_for) headers.emplace_back("x-forwarded-for", v);
    EXPECT_EQ(client_address(c.peer, headers, proxies), c.expected);
  }
  // A default-built `TrustedProxies` trusts nobody, so the header is ignored.
  EXPECT_EQ(client_address("10.0.0.1", {{"x-forwarded-for", "198.51.100.1"}}, TrustedProxies()), "10.0.0.1");
}

// The address the sign-in limits count against is the one the session works out.
TEST(ClientAddressTest, ReachesTheRequestThroughTheServer) {
  Router router;
  router.get("/api/test/address", [](RequestContext& ctx) { return ok(ctx.request().remote_address); });
  auto serve = [&](const char* trusted) {
    ServerOptions options;
    // Port 0 lets the system pick a free port, read back through `port()`.
    options.port = 0;
    options.threads = 1;
    options.workers = 1;
    options.trusted_proxies = TrustedProxies::parse(trusted);
    auto server = std::make_unique<HttpServer>(std::make_shared<Dispatcher>(router, DispatcherOptions{}), options);
    server->start();
    return server;
  };
  const std::vector<std::pair<std::string, std::string>> forwarded = {{"X-Forwarded-For", "198.51.100.7"}};

  // With no trusted proxies the forged header is ignored and the loopback peer is reported.
  auto direct = serve("");
  EXPECT_EQ(test::HttpClient(direct->port()).get("/api/test/address", forwarded).json()["data"], "127.0.0.1");
  auto behind_proxy = serve("127.0.0.0/8");
  EXPECT_EQ(test::HttpClient(behind_proxy->port()).get("/api/test/address", forwarded).json()["data"],
            "198.51.100.7");
  EXPECT_EQ(test::HttpClient(behind_proxy->port()).get("/api/test/address").json()["data"], "127.0.0.1");
}

}  // namespace
}  // namespace matwise::http
