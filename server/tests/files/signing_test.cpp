/*
 * Checks the upload helpers: the signature covers every term it is given, pictures are recognised
 * from their leading bytes, media types are normalised, and storage keys are generated and
 * validated.
 */
#include <gtest/gtest.h>

#include "files/signing.hpp"

namespace matwise::files {
namespace {

TEST(UploadSigning, EveryTermIsCovered) {
  // The same inputs give the same 64-character signature. Each entry of changed alters exactly one
  // of the six inputs and must give a different result.
  const auto base = upload_signature("secret", "PUT", "/api/uploads/k", "image/jpeg", 5000, 1700000000);
  EXPECT_EQ(base.size(), 64u);
  EXPECT_EQ(base, upload_signature("secret", "PUT", "/api/uploads/k", "image/jpeg", 5000, 1700000000));
  const std::string changed[] = {
      upload_signature("other", "PUT", "/api/uploads/k", "image/jpeg", 5000, 1700000000),
      upload_signature("secret", "POST", "/api/uploads/k", "image/jpeg", 5000, 1700000000),
      upload_signature("secret", "PUT", "/api/uploads/j", "image/jpeg", 5000, 1700000000),
      upload_signature("secret", "PUT", "/api/uploads/k", "image/png", 5000, 1700000000),
      upload_signature("secret", "PUT", "/api/uploads/k", "image/jpeg", 5001, 1700000000),
      upload_signature("secret", "PUT", "/api/uploads/k", "image/jpeg", 5000, 1700000001),
  };
  for (const auto& s : changed) EXPECT_NE(s, base);
}

TEST(UploadSigning, PicturesAreKnownByTheirFirstBytes) {
  const struct {
    std::string bytes;
    std::optional<std::string> type;
  } cases[] = {
      {"\xFF\xD8\xFF\xE0rest", "image/jpeg"},
      {std::string("\x89PNG\r\n\x1A\n\0\0", 10), "image/png"},
      {std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
      {std::string("RIFF\x10\0\0\0WAVEfmt ", 16), std::nullopt},
      {"<svg xmlns='http://www.w3.org/2000/svg'/>", std::nullopt},
      {"\xFF\xD8", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(sniff_picture_type(c.bytes), c.type) << c.bytes;
}

TEST(UploadSigning, MediaTypesAndKeys) {
  // Whitespace and parameters are dropped and the type is lowercased.
  EXPECT_EQ(media_type(" Image/JPEG ; charset=binary"), "image/jpeg");
  EXPECT_EQ(media_type(""), "");
  EXPECT_TRUE(is_picture_type("image/webp"));
  EXPECT_FALSE(is_picture_type("image/svg+xml"));

  const auto key = make_storage_key();
  EXPECT_TRUE(is_storage_key(key)) << key;
  EXPECT_NE(key, make_storage_key());
  // The rejected keys show that a path, uppercase letters, a slash and lengths one short or one
  // long all fail. Two generated keys must also differ.
  for (const char* bad : {"", "../../etc/passwd", "0123456789abcdef0123456789ABCDEF", "0123456789abcdef0123456789abcde",
                          "0123456789abcdef0123456789abcdef0", "0123456789abcdef/123456789abcdef"}) {
    EXPECT_FALSE(is_storage_key(bad)) << bad;
  }
}

}  // namespace
}  // namespace matwise::files
