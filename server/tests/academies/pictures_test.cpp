/*
 * Covers the two-step picture flow. POST …/photo/presign or …/cover/presign returns a signed
 * /api/uploads/ URL and a photoId. The bytes are PUT to that URL with no bearer token, and POST
 * …/photo or …/cover then attaches the photoId. The resulting /api/files/ URL is fetched publicly.
 * The tests check that the signature binds type, size and expiry, that content is sniffed, that
 * keys are written once, that uploads belong to one academy and picture kind, and which roles may
 * act.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "academy_fixture.hpp"
#include "config/token_secret.hpp"
#include "files/signing.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

// The explicit length of 11 keeps the embedded NUL bytes, which a plain C-string conversion would
// cut off; 200 filler bytes follow.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(200, 'x');
// Same construction: 16 header bytes kept by explicit length, then 64 zero bytes.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + std::string(64, '\0');

class PicturesTest : public ::testing::Test {
 protected:
  TestServer server;
  AcademyFixture f{server};

  // The default nullptr body is sent as JSON null, which the photo presign accepts.
  json presign(const std::string& what, const json& body = nullptr) {
    auto res = f.post(f.path() + "/" + what + "/presign", f.owner, body);
    EXPECT_EQ(res.status, 200) << res.body;
    return res.json()["data"];
  }
  // Sends no Authorization header; the upload succeeds on the signed query string alone.
  HttpResponse put(const std::string& url, const std::string& bytes, const std::string& type = "image/jpeg") {
    return server.client().request("PUT", url, bytes, {{"Content-Type", type}});
  }
  // Presigned and uploaded: the upload id.
  std::int64_t uploaded(const std::string& what, const std::string& bytes = kJpeg) {
    const auto p = presign(what);
    EXPECT_EQ(put(p["presignedUrl"], bytes).status, 200);
    return p["photoId"].get<std::int64_t>();
  }
};

TEST_F(PicturesTest, LogoIsUploadedSavedServedReplacedAndDeleted) {
  const auto p = presign("photo");
  const auto url = p["presignedUrl"].get<std::string>();
  EXPECT_EQ(url.rfind("/api/uploads/", 0), 0u) << url;
  EXPECT_EQ(p["fields"], json::object());
  EXPECT_EQ(p["contentType"], "image/jpeg");
  EXPECT_EQ(p["maxBytes"], 5 * 1024 * 1024);
  ASSERT_EQ(put(url, kJpeg).status, 200);
  // A key is written once.
  EXPECT_EQ(put(url, kJpeg).status, 409);

  auto res = f.post(f.path() + "/photo", f.owner, {{"academyId", f.academy}, {"photoId", p["photoId"]}});
  ASSERT_EQ(res.status, 200) << res.body;
  const auto academy = res.json()["data"];
  EXPECT_EQ(academy["profile_picture_id"], p["photoId"]);
  const auto picture = academy["profile_picture_url"].get<std::string>();
  // The same URL is returned under both snake_case and camelCase keys.
  EXPECT_EQ(academy["profilePictureUrl"], picture);
  EXPECT_EQ(picture.rfind("/api/files/", 0), 0u) << picture;
  EXPECT_EQ(f.get(f.path(), f.student).json()["data"]["profile_picture_url"], picture);

  // Served without a token, cached for good, revalidated by its ETag.
  auto file = server.client().get(picture);
  ASSERT_EQ(file.status, 200);
  EXPECT_EQ(file.body, kJpeg);
  EXPECT_EQ(file.header("content-type"), "image/jpeg");
  EXPECT_NE(file.header("cache-control").find("immutable"), std::string::npos);
  // Replaying the ETag in If-None-Match yields 304 Not Modified.
  EXPECT_EQ(server.client().get(picture, {{"If-None-Match", file.header("etag")}}).status, 304);

  // A new logo replaces the old one, whose file goes.
  const auto second = uploaded("photo");
  res = f.post(f.path() + "/photo", f.owner, {{"photoId", second}});
  ASSERT_EQ(res.status, 200);
  EXPECT_NE(res.json()["data"]["profile_picture_url"], picture);
  EXPECT_EQ(server.client().get(picture).status, 404);

  // Built by hand because del() sends no body, and this call carries academyId in one.
  res = f.api.http().request("DELETE", f.path() + "/photo", json{{"academyId", f.academy}}.dump(),
                             {{"Authorization", "Bearer " + f.owner}, {"Content-Type", "application/json"}});
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["profile_picture_url"], nullptr);
  EXPECT_EQ(res.json()["data"]["profile_picture_id"], nullptr);
}

TEST_F(PicturesTest, CoverTakesTheTypeItWasSignedFor) {
  const auto p = presign("cover", {{"contentType", "image/png"}});
  EXPECT_EQ(p["contentType"], "image/png");
  const auto url = p["presignedUrl"].get<std::string>();
  // The type is part of what was signed: changing it in the address breaks the signature.
  auto as_jpeg = url;
  // Replaces the 16 characters of "type=image%2Fpng" with the JPEG type, leaving the signature
  // unchanged.
  as_jpeg.replace(as_jpeg.find("type=image%2Fpng"), 16, "type=image%2Fjpeg");
  EXPECT_EQ(put(as_jpeg, kJpeg, "image/jpeg").status, 403);
  // Each 415 pairs the signed PNG URL with a mismatched header or bytes; only PNG bytes sent as
  // image/png pass.
  EXPECT_EQ(put(url, kPng, "image/jpeg").status, 415);  // sent as another type
  EXPECT_EQ(put(url, kJpeg, "image/png").status, 415);  // bytes that are not what they claim
  EXPECT_EQ(put(url, "<svg/>", "image/png").status, 415);
  ASSERT_EQ(put(url, kPng, "image/png").status, 200);
  auto res = f.post(f.path() + "/cover", f.owner, {{"photoId", p["photoId"]}});
  ASSERT_EQ(res.status, 200) << res.body;
  const auto cover = res.json()["data"]["cover_picture_url"].get<std::string>();
  EXPECT_EQ(res.json()["data"]["coverPictureUrl"], cover);
  EXPECT_EQ(server.client().get(cover).header("content-type"), "image/png");

  // SVG is refused when presigning, before any URL is issued.
  EXPECT_EQ(f.post(f.path() + "/cover/presign", f.owner, {{"contentType", "image/svg+xml"}}).status, 400);
  EXPECT_EQ(f.del(f.path() + "/cover", f.owner).json()["data"]["cover_picture_url"], nullptr);
}

TEST_F(PicturesTest, UploadAddressesCannotBeBentOrReused) {
  const auto url = presign("photo")["presignedUrl"].get<std::string>();
  const auto with = [&](const std::string& from, const std::string& to) {
    auto u = url;
    return u.replace(u.find(from), from.size(), to);
  };
  EXPECT_EQ(put(with("max=5242880", "max=9999999"), kJpeg).status, 403);
  // Prefixes a 0 to the signature value.
  EXPECT_EQ(put(with("signature=", "signature=0"), kJpeg).status, 403);
  EXPECT_EQ(put(url.substr(0, url.find('?')), kJpeg).status, 403);
  // A percent-encoded parent-directory path with a real query string is still refused.
  EXPECT_EQ(put("/api/uploads/..%2F..%2Fsecrets" + url.substr(url.find('?')), kJpeg).status, 403);

  // Signed by the server but past its time.
  const auto key = url.substr(std::string("/api/uploads/").size(), 32);
  const auto secret = config::load_secret_key(server.settings().data_dir, "upload.key");
  const auto past = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count() - 1;
  // Signed with the server's own upload key, so only the expiry is wrong; the error code tells
  // that apart from a bad signature.
  const auto expired = "/api/uploads/" + key + "?type=image%2Fjpeg&max=100&expires=" + std::to_string(past) +
                       "&signature=" + files::upload_signature(secret, "PUT", "/api/uploads/" + key, "image/jpeg",
                                                               100, past);
  auto res = put(expired, kJpeg);
  EXPECT_EQ(res.status, 403);
  EXPECT_EQ(res.json()["error"]["code"], "upload_link_expired");

  // Over the size the address was signed for, and over the server's limit.
  EXPECT_EQ(put(url, kJpeg + std::string(5 * 1024 * 1024, 'x')).status, 413);
  EXPECT_EQ(put(url, kJpeg).status, 200);
}

TEST_F(PicturesTest, OnlyTheAcademysOwnersChangeItsPictures) {
  // Owner and admin may act; professor and student get 403; pending and outsider get 404, since
  // the academy is not revealed to them; with no token the answer is 401.
  const struct {
    const char* who;
    std::string token;
    int status;
  } callers[] = {
      {"owner", f.owner, 200},       {"admin", f.admin, 200},         {"professor", f.professor, 403},
      {"student", f.student, 403},   {"pending", f.pending, 404},     {"outsider", f.outsider, 404},
      {"no token", "", 401},
  };
  for (const auto& c : callers) {
    EXPECT_EQ(f.post(f.path() + "/photo/presign", c.token, nullptr).status, c.status) << c.who;
    EXPECT_EQ(f.del(f.path() + "/cover", c.token).status, c.status) << c.who;
  }
}

TEST_F(PicturesTest, OnlyThisAcademysArrivedUploadOfThatPictureIsSaved) {
  // Presigned but never PUT, so its bytes have not arrived, giving 409.
  const auto not_arrived = presign("photo")["photoId"].get<std::int64_t>();
  // A cover upload of this same academy still counts as unknown (404) when offered as a logo.
  const auto cover = uploaded("cover");
  const auto other_academy = f.approved_academy(f.outsider, "Checkmat Porto");
  auto res = f.post("/api/academies/" + std::to_string(other_academy) + "/photo/presign", f.outsider, nullptr);
  const auto url = res.json()["data"]["presignedUrl"].get<std::string>();
  ASSERT_EQ(put(url, kJpeg).status, 200);
  const auto elsewhere = res.json()["data"]["photoId"].get<std::int64_t>();

  const struct {
    const char* what;
    json body;
    int status;
  } cases[] = {
      {"bytes not arrived", {{"photoId", not_arrived}}, 409},
      {"a cover as logo", {{"photoId", cover}}, 404},
      {"another academy's", {{"photoId", elsewhere}}, 404},
      {"unknown", {{"photoId", 999999}}, 404},
      {"no id", json::object(), 400},
      {"not an id", {{"photoId", "abc"}}, 400},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f.post(f.path() + "/photo", f.owner, c.body).status, c.status) << c.what;
  }
  // None of the refused attempts attached a logo.
  EXPECT_EQ(f.get(f.path(), f.owner).json()["data"]["profile_picture_id"], nullptr);
}

}  // namespace
}  // namespace matwise::test
