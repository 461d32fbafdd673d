// The updater's rules one by one: versions, manifests, settings, signatures,
// unpacking and the swap.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/update/config.hpp"
#include "core/update/install.hpp"
#include "core/update/manifest.hpp"
#include "core/update/minisign.hpp"
#include "core/update/unpack.hpp"
#include "core/update/version.hpp"
#include "update_fixtures.hpp"

namespace matwise::update {
namespace {

using nlohmann::json;
using testing::make_tar_gz;
using testing::read_text;
using testing::SigningKey;
using testing::TarEntry;
using testing::TempDir;
namespace fs = std::filesystem;

// Every pair is compared both ways to check antisymmetry. "1.0.99" sorts below "1.0.940" because
// 99 < 940 as numbers, although "99" > "940" as text. A pre-release sorts below its release,
// numeric identifiers sort below alphanumeric ones, a longer identifier list with an equal prefix
// sorts higher, and build metadata after "+" is ignored.
TEST(UpdateVersionTest, OrdersBySemanticVersionPrecedence) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"1.0.940", "1.0.940", 0},  {"1.0.941", "1.0.940", 1},     {"1.1.0", "1.0.940", 1},
      {"1.0.99", "1.0.940", -1},  // numbers, not text
      {"2.0.0", "10.0.0", -1},    {"1.0.941-beta.1", "1.0.941", -1}, {"1.0.941-beta.2", "1.0.941-beta.10", -1},
      {"1.0.941-alpha", "1.0.941-1", 1}, {"1.0.941-a", "1.0.941-a.b", -1}, {"1.0.940+build.7", "1.0.940", 0},
  };
  for (const Case& c : cases) {
    const auto a = parse_semver(c.a), b = parse_semver(c.b);
    ASSERT_TRUE(a && b) << c.a << " / " << c.b;
    EXPECT_EQ(compare(*a, *b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(compare(*b, *a), -c.expected) << c.b << " vs " << c.a;
  }
  // The refused forms are two or four parts, a "v" prefix, leading zeros in a number or a numeric
  // pre-release identifier, an empty pre-release, a non-numeric part, an empty string and an empty
  // part.
  for (const char* bad : {"1.0", "1.0.940.1", "v1.0.941", "01.0.0", "1.0.x", "1.0.0-", "1.0.0-01", "", "1..0"}) {
    EXPECT_FALSE(parse_semver(bad)) << bad;
  }
}

// Accepted forms include lower-case "t"/"z", a space in place of "T", a leap second (60) and 29
// February in the leap year 2024. Refused forms include 29 February 2025, month 13, hour 24, an
// offset without a colon, a fraction without digits, and a date or time alone.
TEST(UpdateManifestTest, PublicationDateMustBeRfc3339) {
  for (const char* good : {"2025-03-01T10:20:30Z", "2025-03-01T10:20:30.123+02:00", "2024-02-29t23:59:60z",
                           "2025-03-01 10:20:30-05:30"}) {
    EXPECT_TRUE(is_rfc3339(good)) << good;
  }
  for (const char* bad : {"2025-03-01", "2025-03-01T10:20:30", "2025-02-29T10:20:30Z", "2025-13-01T00:00:00Z",
                          "2025-03-01T24:00:00Z", "2025-03-01T10:20:30+0200", "yesterday", "2025-03-01T10:20:30.Z"}) {
    EXPECT_FALSE(is_rfc3339(bad)) << bad;
  }
}

// Each case fails on one field: a non-object document, an absent or non-string version, a date
// that is not RFC 3339, non-text notes, or platforms that are not an object.
TEST(UpdateManifestTest, InvalidManifestsAreRefused) {
  struct Case {
    const char* name;
    json manifest;
  };
  const Case cases[] = {
      {"not an object", json::array()},
      {"no version", {{"url", "https://x/p.tar.gz"}, {"signature", "s"}}},
      {"version not semantic", {{"version", "1.0"}}},
      {"version not text", {{"version", 1}}},
      {"unparsable pub_date", {{"version", "1.0.941"}, {"pub_date", "1 March 2025"}}},
      {"notes not text", {{"version", "1.0.941"}, {"notes", json::array()}}},
      {"platforms not an object", {{"version", "1.0.941"}, {"platforms", "linux"}}},
  };
  for (const Case& c : cases) EXPECT_THROW(parse_manifest(c.manifest), ManifestError) << c.name;

  const Manifest m = parse_manifest({{"version", "1.0.941"}, {"notes", nullptr}, {"pub_date", "2025-03-01T10:00:00Z"}});
  EXPECT_EQ(m.version, "1.0.941");
  // A JSON null for "notes" is accepted and leaves the optional empty rather than throwing.
  EXPECT_FALSE(m.notes);
  EXPECT_EQ(m.pub_date, "2025-03-01T10:00:00Z");
}

TEST(UpdateManifestTest, FetchedTextIsBoundedBeforeItIsParsed) {
  // `depth` nested containers: the manifest object holding arrays.
  const auto nested = [](int depth) {
    // The enclosing object counts as one level, so `depth - 1` arrays are added. For example,
    // `nested(3)` yields `{"version":"1.0.941","x":[[]]}`, which is three containers deep.
    return R"({"version":"1.0.941","x":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  // Exactly `kMaxManifestDepth` levels are accepted; one more is refused below, so the limit is
  // inclusive.
  EXPECT_EQ(read_manifest(nested(kMaxManifestDepth)).version, "1.0.941");
  // Brackets inside strings are text, not nesting.
  EXPECT_EQ(read_manifest(R"({"version":"1.0.941","notes":")" + std::string(100, '[') + R"(\"["})").notes,
            std::string(100, '[') + "\"[");

  // Refused are one level too deep, a NUL followed by more bytes (the whole text is judged, not
  // only the part before the NUL), truncated JSON, and a document larger than `kMaxManifestBytes`,
  // since its notes alone are that long.
  const std::string refused[] = {
      nested(kMaxManifestDepth + 1),
      std::string(R"({"version":"1.0.941"})") + '\0' + "[",  // the parser would stop at the NUL
      R"({"version":"1.0.941",)",
      json{{"version", "1.0.941"}, {"notes", std::string(kMaxManifestBytes, 'x')}}.dump(),
  };
  for (const std::string& text : refused) EXPECT_THROW(read_manifest(text), ManifestError) << text.substr(0, 40);
}

// For Linux x86_64 the bundle key "linux-x86_64-app" comes before "linux-x86_64". The first key
// whose entry has both url and signature wins, and the top-level url/signature pair is used only
// when no key matches.
TEST(UpdateManifestTest, PackageComesFromTheFirstPlatformKeyThenTheTopLevel) {
  const auto entry = [](const char* name) { return json{{"url", std::string("https://h/") + name}, {"signature", name}}; };
  const std::vector<std::string> linux_keys = platform_keys("linux", "x86_64", "app");
  ASSERT_EQ(linux_keys, (std::vector<std::string>{"linux-x86_64-app", "linux-x86_64"}));
  // Whatever system the test runs on, the build's own list has exactly the two forms, with and
  // without the bundle suffix.
  EXPECT_EQ(this_build_platform_keys().size(), 2u);

  struct Case {
    const char* name;
    json manifest;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {"bundle key wins", {{"platforms", {{"linux-x86_64", entry("plain")}, {"linux-x86_64-app", entry("app")}}}},
       "https://h/app"},
      {"plain key", {{"platforms", {{"linux-x86_64", entry("plain")}}}}, "https://h/plain"},
      {"other systems only", {{"platforms", {{"darwin-aarch64", entry("mac")}, {"darwin-aarch64-app", entry("mac")}}}},
       std::nullopt},
      {"top level", {{"url", "https://h/all"}, {"signature", "s"}}, "https://h/all"},
      {"other systems, then top level", {{"platforms", {{"darwin-aarch64", entry("mac")}}}, {"url", "https://h/all"},
                                         {"signature", "s"}}, "https://h/all"},
      {"entry without signature is skipped",
       {{"platforms", {{"linux-x86_64-app", {{"url", "https://h/nosig"}}}, {"linux-x86_64", entry("plain")}}}},
       "https://h/plain"},
      {"nothing", json::object(), std::nullopt},
  };
  for (const Case& c : cases) {
    json raw = c.manifest;
    raw["version"] = "1.0.941";
    const auto pkg = choose_package(parse_manifest(raw), linux_keys);
    // Comparing optionals lets the "no package" cases expect `nullopt` and the others an exact
    // url.
    EXPECT_EQ(pkg ? std::optional(pkg->url) : std::nullopt, c.url) << c.name;
  }
  // The same manifest on the macOS build takes the darwin entries.
  const json mac = {{"version", "1.0.941"},
                    {"platforms", {{"darwin-aarch64", entry("plain")}, {"darwin-aarch64-app", entry("app")}}}};
  EXPECT_EQ(choose_package(parse_manifest(mac), platform_keys("darwin", "aarch64", "app"))->url, "https://h/app");
}

TEST(UpdateConfigTest, EndpointsMustBeHttpsAndNeedAKey) {
  // Keys are made with the minisign command-line tool, so the test is skipped rather than failed
  // where it is not installed.
  SigningKey key;
  if (!key.ok()) GTEST_SKIP() << "minisign is needed (apt-get install minisign)";
  const std::string pub = key.public_key_setting();
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    bool accepted;
    bool enabled;
  };
  const Case cases[] = {
      {"nothing set: updater off", {}, true, false},
      {"https with key", {{"MATWISE_UPDATE_URL", "https://files.example/prod/latest.json"}, {"MATWISE_UPDATE_PUBKEY", pub}}, true, true},
      {"plain http", {{"MATWISE_UPDATE_URL", "http://files.example/prod/latest.json"}, {"MATWISE_UPDATE_PUBKEY", pub}}, false, false},
      {"loopback http without the test setting", {{"MATWISE_UPDATE_URL", "http://127.0.0.1:9/latest.json"}, {"MATWISE_UPDATE_PUBKEY", pub}}, false, false},
      {"loopback http with the test setting",
       {{"MATWISE_UPDATE_URL", "http://127.0.0.1:9/latest.json"}, {"MATWISE_UPDATE_PUBKEY", pub},
        {"MATWISE_UPDATE_ALLOW_INSECURE_LOCALHOST", "1"}}, true, true},
      {"other http host with the test setting",
       {{"MATWISE_UPDATE_URL", "http://files.example/latest.json"}, {"MATWISE_UPDATE_PUBKEY", pub},
        {"MATWISE_UPDATE_ALLOW_INSECURE_LOCALHOST", "1"}}, false, false},
      {"second endpoint not https",
       {{"MATWISE_UPDATE_URL", "https://a.example/l.json, ftp://b.example/l.json"}, {"MATWISE_UPDATE_PUBKEY", pub}}, false, false},
      {"user info in the address", {{"MATWISE_UPDATE_URL", "https://me@files.example/l.json"}, {"MATWISE_UPDATE_PUBKEY", pub}}, false, false},
      {"endpoint without key", {{"MATWISE_UPDATE_URL", "https://files.example/l.json"}}, false, false},
      {"key that is no key", {{"MATWISE_UPDATE_URL", "https://files.example/l.json"}, {"MATWISE_UPDATE_PUBKEY", "bm90IGEga2V5"}}, false, false},
  };
  for (const Case& c : cases) {
    // Unset names yield nullptr, the same way `getenv` reports an absent variable.
    const GetEnv env = [&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    try {
      // The empty first argument means the build sets no endpoint or key, so only the case's
      // environment counts. A refused setting throws `ConfigError`, while "nothing set" is
      // accepted with the updater disabled.
      const UpdaterConfig config = read_updater_config({}, env);
      EXPECT_TRUE(c.accepted) << c.name;
      EXPECT_EQ(config.enabled(), c.enabled) << c.name;
    } catch (const ConfigError& e) {
      EXPECT_FALSE(c.accepted) << c.name << ": " << e.what();
    }
  }
  // The build's values apply unless the environment names others.
  const GetEnv none = [](const char*) -> const char* { return nullptr; };
  // An environment that returns nullptr for every name falls back to the built-in values, which
  // must pass the same https rule.
  EXPECT_EQ(read_updater_config({"https://built.example/l.json", pub}, none).endpoints,
            std::vector<std::string>{"https://built.example/l.json"});
  EXPECT_THROW(read_updater_config({"http://built.example/l.json", pub}, none), ConfigError);
  // Placeholders are filled in both plain and percent-encoded brace form, so
  // "%7B%7Bcurrent_version%7D%7D" becomes "1.0.940" here.
  EXPECT_EQ(fill_endpoint("https://h/{{target}}/{{arch}}/%7B%7Bcurrent_version%7D%7D", "1.0.940", "linux", "x86_64", "app"),
            "https://h/linux/x86_64/1.0.940");
}

TEST(UpdateSignatureTest, MinisignSignaturesAreCheckedInBothFormats) {
  SigningKey key, other;
  if (!key.ok() || !other.ok()) GTEST_SKIP() << "minisign is needed (apt-get install minisign)";
  const std::string package = "package bytes \x01\x02\x03" + std::string(5000, 'p');
  const PublicKey pub = parse_public_key(key.public_key_setting());

  // Every accepted form of the key setting names the same key.
  const std::string file = key.public_key_file();
  // The key line follows the comment line in the public-key file. Its first 56 characters are
  // taken without the newline, to show that the bare line parses to the same key as the whole
  // file.
  const std::string line = file.substr(file.find('\n') + 1, 56);
  for (const std::string& form : {file, line}) {
    EXPECT_EQ(parse_public_key(form).key, pub.key);
    EXPECT_EQ(parse_public_key(form).key_id, pub.key_id);
  }

  const std::string prehashed = key.sign(package);
  const std::string legacy = key.sign(package, /*legacy=*/true);
  ASSERT_FALSE(prehashed.empty());
  ASSERT_FALSE(legacy.empty());
  // Decoded bytes are never longer than their Base64 text, so a buffer of `b64.size()` suffices.
  // Newlines are skipped as ignorable, and the result is trimmed to the decoded length.
  const auto decoded = [](const std::string& b64) {
    std::string out(b64.size(), '\0');
    std::size_t len = 0;
    sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), b64.data(), b64.size(), "\n",
                      &len, nullptr, sodium_base64_VARIANT_ORIGINAL);
    out.resize(len);
    return out;
  };
  // The two signing modes really are the two formats: "ED" pre-hashed, "Ed" legacy.
  const auto algorithm = [&](const std::string& sig) {
    const std::string text = decoded(sig);
    const auto start = text.find('\n') + 1;
    return decoded(text.substr(start, text.find('\n', start) - start)).substr(0, 2);
  };
  EXPECT_EQ(algorithm(prehashed), "ED");
  EXPECT_EQ(algorithm(legacy), "Ed");
  EXPECT_NO_THROW(verify_minisign(pub, prehashed, package));
  EXPECT_NO_THROW(verify_minisign(pub, legacy, package));

  std::string tampered = package;
  // Flipping the low bit of the middle byte changes the package by one bit while keeping its
  // length.
  tampered[tampered.size() / 2] ^= 0x01;
  std::string other_comment = decoded(prehashed);
  // The offset is 18, the length of "\ntrusted comment: ", so the first character of the comment
  // is overwritten while the signature line stays untouched.
  other_comment.replace(other_comment.find("\ntrusted comment: ") + 18, 1, "X");

  struct Case {
    const char* name;
    std::string signature;
    std::string data;
    const char* reason;
  };
  const Case cases[] = {
      {"tampered byte, pre-hashed", prehashed, tampered, "does not match the package"},
      {"tampered byte, legacy", legacy, tampered, "does not match the package"},
      {"other key", other.sign(package), package, "signed with key"},
      {"trusted comment changed", testing::base64(other_comment), package, "trusted comment"},
      {"not a signature", testing::base64("hello"), package, "not a minisign signature"},
  };
  // Each case must throw `SignatureError` whose text contains the expected reason; returning
  // normally records a failure.
  for (const Case& c : cases) {
    try {
      verify_minisign(pub, c.signature, c.data);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const SignatureError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

// Unpacking goes into a "root" subfolder, so a path that climbs one level out would land in
// `outer` and be caught by the checks below.
TEST(UpdateUnpackTest, EntriesThatLeaveTheFolderRefuseTheArchive) {
  struct Case {
    const char* name;
    std::vector<TarEntry> entries;
  };
  const Case cases[] = {
      {"parent entry", {{"app/ok.txt", "ok"}, {"../escaped.txt", "x"}}},
      {"parent inside the path", {{"app/../../escaped.txt", "x"}}},
      {"absolute path", {{"/tmp/matwise-escaped.txt", "x"}}},
      {"symlink to an absolute path", {{"app/etc", "", TarEntry::kSymlink, "/etc"}}},
      {"symlink climbing out", {{"app/up", "", TarEntry::kSymlink, "../../outside"}}},
      {"file written through a symlink", {{"app/dir", "", TarEntry::kSymlink, "."}, {"app/dir/../../x", "x"}}},
  };
  for (const Case& c : cases) {
    TempDir outer;
    const fs::path root = outer.path() / "root";
    fs::create_directory(root);
    EXPECT_THROW(unpack_tar_gz(make_tar_gz(c.entries), root), UnpackError) << c.name;
    EXPECT_FALSE(fs::exists(outer.path() / "escaped.txt")) << c.name;
    EXPECT_FALSE(fs::exists(outer.path() / "x")) << c.name;
  }
  // The absolute-path case would have written to this fixed path outside any temporary folder.
  EXPECT_FALSE(fs::exists("/tmp/matwise-escaped.txt"));

  // Links that stay inside are kept; set-id bits are dropped.
  TempDir ok;
  // The tool has mode 04755, so set-uid should be stripped. Both links resolve to `app/bin/tool`
  // from their own folders and are kept, and reading through `app/current` must yield the tool's
  // content.
  unpack_tar_gz(make_tar_gz({{"app/bin/tool", "t", TarEntry::kFile, "", 04755},
                             {"app/current", "", TarEntry::kSymlink, "bin/tool"},
                             {"app/bin/self", "", TarEntry::kSymlink, "../bin/tool"}}),
                ok.path());
  EXPECT_EQ(read_text(ok.path() / "app/current"), "t");
  EXPECT_EQ(fs::status(ok.path() / "app/bin/tool").permissions() & fs::perms::set_uid, fs::perms::none);
  EXPECT_THROW(unpack_tar_gz("not an archive", ok.path()), UnpackError);
}

// Targets resolve against the link's folder, not the archive root. "a/b" -> "../c" goes from a to
// the root, then c, so it stays inside. "b" -> "../c" climbs above the root. "a/b/c" ->
// "../../d/./e" gives d/e, inside. An empty target is refused.
TEST(UpdateUnpackTest, LinkTargetsAreJudgedFromTheLinksFolder) {
  struct Case {
    const char* entry;
    const char* target;
    bool inside;
  };
  const Case cases[] = {{"a/b", "c", true},   {"a/b", "../c", true},      {"a/b", "../../c", false},
                        {"b", "../c", false}, {"a/b", "/etc/passwd", false}, {"a/b/c", "../../d/./e", true},
                        {"a/b", "", false}};
  for (const Case& c : cases) EXPECT_EQ(link_stays_inside(c.entry, c.target), c.inside) << c.entry << " -> " << c.target;
}

// Each test starts with an old install in a fresh temporary folder: an executable
// `matwise/matwise` holding "old program" and `lib/data.txt` holding "old".
class UpdateInstallTest : public ::testing::Test {
 protected:
  UpdateInstallTest() : target_(dir_.path() / "matwise") {
    fs::create_directories(target_ / "lib");
    testing::write_text(target_ / "matwise", "old program");
    fs::permissions(target_ / "matwise", fs::perms::owner_all);
    testing::write_text(target_ / "lib/data.txt", "old");
  }
  // Nothing but the target is left beside it: no staging folder stays behind.
  std::vector<std::string> beside_target() const {
    std::vector<std::string> names;
    // The expected listing is exactly {"matwise"}, so any staging or backup folder left in the
    // parent fails the check.
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
    return names;
  }
  TempDir dir_;
  fs::path target_;
};

TEST_F(UpdateInstallTest, NewProgramReplacesTheOld) {
  // Both layouts are accepted: everything inside one "matwise" folder, or the files at the top of
  // the archive. The second pass installs over the first.
  for (const bool one_folder : {true, false}) {
    const std::string build = one_folder ? "new in a folder" : "new at the top";
    const std::string package =
        one_folder ? testing::program_package(build)
                   : make_tar_gz({{"matwise", "#!/bin/sh\necho " + build + "\n", TarEntry::kFile, "", 0755},
                                  {"lib/data.txt", build}});
    install_bundle(package, target_, "matwise");
    EXPECT_EQ(read_text(target_ / "lib/data.txt"), build);
    EXPECT_EQ(beside_target(), std::vector<std::string>{"matwise"});
  }
}

TEST_F(UpdateInstallTest, RefusedPackagesLeaveTheOldProgramInPlace) {
  struct Case {
    const char* name;
    std::string package;
    FileMoves moves;
  };
  int calls = 0;
  FileMoves second_move_fails;
  // The counter is shared across cases, but only the first case uses these moves. Its second
  // rename, moving the new program in, fails, and the install must then move the old program back.
  second_move_fails.rename = [&calls](const fs::path& from, const fs::path& to) {
    if (++calls == 2) throw fs::filesystem_error("injected", from, to, std::make_error_code(std::errc::read_only_file_system));
    fs::rename(from, to);
  };
  const Case cases[] = {
      {"move in fails", testing::program_package("new"), second_move_fails},
      {"escaping entry", make_tar_gz({{"matwise/matwise", "x", TarEntry::kFile, "", 0755}, {"../evil", "x"}}), {}},
      {"no program in the package", make_tar_gz({{"other/tool", "x", TarEntry::kFile, "", 0755}}), {}},
      {"program not executable", make_tar_gz({{"matwise/matwise", "x"}}), {}},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(install_bundle(c.package, target_, "matwise", c.moves), InstallError) << c.name;
    EXPECT_EQ(read_text(target_ / "matwise"), "old program") << c.name;
    EXPECT_EQ(read_text(target_ / "lib/data.txt"), "old") << c.name;
    EXPECT_EQ(beside_target(), std::vector<std::string>{"matwise"}) << c.name;
  }
  // The three renames are old program aside, new program in (the failing one), and old program
  // back.
  EXPECT_EQ(calls, 3);  // aside, in (failed), back
}

}  // namespace
}  // namespace matwise::update
