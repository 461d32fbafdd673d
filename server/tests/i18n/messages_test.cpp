/*
 * Checks the message catalogue. Every key must exist in every language with the same placeholders
 * as English, language tags must resolve as listed, and text must fill slots and fall back as
 * shown. slots collects placeholder names so the languages can be compared.
 */
#include "i18n/messages.hpp"

#include <gtest/gtest.h>

#include <set>

namespace matwise::i18n {
namespace {

std::set<std::string> slots(std::string_view text) {
  std::set<std::string> out;
  // Takes the name between each '{' and the next '}', so "limit {limit} of {n}" gives {limit, n}.
  // A repeated name is kept once, and scanning stops at a '{' that has no '}' after it.
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const auto close = text.find('}', open);
    if (close == std::string_view::npos) break;
    out.insert(std::string(text.substr(open + 1, close - open - 1)));
  }
  return out;
}

TEST(MessagesTest, EveryKeyIsWrittenInEveryLanguageWithTheSameSlots) {
  for (auto key : keys()) {
    const auto english = slots(raw("en", key));
    for (auto lang : kLanguages) {
      SCOPED_TRACE(std::string(key) + " " + std::string(lang));
      EXPECT_FALSE(raw(lang, key).empty());
      EXPECT_EQ(slots(raw(lang, key)), english);
    }
  }
}

TEST(MessagesTest, LanguageResolution) {
  const std::pair<const char*, const char*> cases[] = {
      {"fr", "fr"},   {"FR", "fr"},      {"pt-BR", "pt-BR"}, {"pt-br", "pt-BR"}, {"pt_BR", "pt-BR"},
      {"pt", "pt-PT"}, {"pt-AO", "pt-PT"}, {"en-US", "en"},   {"de-CH", "de"},   {"zh", "en"},
      {"", "en"},     {"nl", "nl"},      {"ja-JP", "ja"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(resolve_language(in), out) << in;
}

TEST(MessagesTest, TextFillsSlotsAndFallsBack) {
  EXPECT_EQ(text("fr", "errors.body_too_large", {{"limit", "1024"}}),
            "Le corps de la requête est trop volumineux (limite : 1024 octets).");
  EXPECT_EQ(text("xx", "errors.unauthorized"), "Authentication required.");
  // An unknown language falls back to English, and an unknown key comes back as the key itself.
  EXPECT_EQ(text("fr", "errors.no_such_key"), "errors.no_such_key");
}

}  // namespace
}  // namespace matwise::i18n
