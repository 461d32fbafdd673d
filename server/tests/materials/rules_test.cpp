/*
 * Unit tests of the pure material rules, run with no server: tag identifiers made from labels,
 * colour reading, web and video link reading, and the content type. Each link or colour reader
 * returns a result with an ok flag and an optional value. value is compared only when ok is true,
 * and an empty input is ok with no value.
 */
#include <gtest/gtest.h>

#include "materials/rules.hpp"

namespace matwise::materials {
namespace {

// The host list given to video_link. A host must equal one of these entries, so look-alike domains
// that merely start or end with one fail.
const std::vector<std::string> kHosts = {"youtube.com", "www.youtube.com", "m.youtube.com", "youtu.be"};

TEST(MaterialRules, TagIdentifierFromItsLabel) {
  // Accents fold to ASCII (É to e, Œ to oe, ß to ss) and other punctuation is dropped, so "50/50"
  // becomes "5050". Runs of spaces and hyphens collapse into one hyphen, and edge hyphens are
  // trimmed. A label left with no Latin letters or digits gives an empty slug.
  const std::pair<const char*, const char*> cases[] = {
      {"Demi-Garde Évolutive !", "demi-garde-evolutive"},
      {"  Garde   De La  Riva ", "garde-de-la-riva"},
      {"Clés de jambe", "cles-de-jambe"},
      {"Passage -- de   garde", "passage-de-garde"},
      {"-Dos-", "dos"},
      {"50/50", "5050"},
      {"Œuf & Straße", "oeuf-strasse"},
      {"ハーフガード", ""},
      {"!!!", ""},
  };
  for (const auto& [label, slug] : cases) EXPECT_EQ(slug_of(label), slug) << label;
  // A long label is cut so its slug stays within 60 characters.
  EXPECT_LE(slug_of(std::string(100, 'a') + " b").size(), 60u);

  for (const char* ok : {"garde", "demi-garde", "a1-b2-c3"}) EXPECT_TRUE(valid_slug(ok)) << ok;
  // Only lowercase ASCII letters and digits pass, in groups joined by single hyphens, with no
  // empty or edge group.
  for (const char* bad : {"", "Garde", "demi--garde", "-garde", "garde-", "demi garde", "élan"}) {
    EXPECT_FALSE(valid_slug(bad)) << bad;
  }
}

TEST(MaterialRules, ColourIsEmptyOrHex) {
  // The hex is upper-cased. Empty input is accepted with no value, and blank input also yields no
  // value.
  EXPECT_EQ(read_colour("#3b82f6").value, "#3B82F6");
  EXPECT_TRUE(read_colour("").ok);
  EXPECT_FALSE(read_colour("  ").value.has_value());
  // Exactly "#" followed by six hex digits, nothing else.
  for (const char* bad : {"red", "#3B82F", "#3B82F6A", "3B82F6", "#GGGGGG"}) EXPECT_FALSE(read_colour(bad).ok) << bad;
}

TEST(MaterialRules, WebLinksGetASchemeAndOnlyHttpPasses) {
  struct Case {
    const char* in;
    bool ok;
    std::optional<std::string> out;
  };
  // Input is trimmed, and a missing scheme or a bare "//" gets https. The scheme is lower-cased
  // while the rest keeps its case. Only http and https links with a host, no user part and no
  // spaces pass.
  const Case cases[] = {
      {"", true, std::nullopt},
      {"   ", true, std::nullopt},
      {"example.org/fiche", true, "https://example.org/fiche"},
      {" https://example.org ", true, "https://example.org"},
      {"HTTP://Example.org/Page", true, "http://Example.org/Page"},
      {"example.org:8080/x", true, "https://example.org:8080/x"},
      {"//example.org", true, "https://example.org"},
      {"javascript:alert(1)", false, std::nullopt},
      {"mailto:coach@example.org", false, std::nullopt},
      {"ftp://example.org", false, std::nullopt},
      {"https://", false, std::nullopt},
      {"https://user@example.org", false, std::nullopt},
      {"example.org/a b", false, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto l = web_link(c.in);
    EXPECT_EQ(l.ok, c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(l.value, c.out) << c.in;
    }
  }
}

TEST(MaterialRules, VideoLinksStayOnTheVideoHostsAndUseHttps) {
  struct Case {
    const char* in;
    bool ok;
    std::optional<std::string> out;
  };
  // http is raised to https and a missing scheme is added. Host case is ignored when matching but
  // kept in the output.
  const Case cases[] = {
      {"", true, std::nullopt},
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true, "https://www.youtube.com/watch?v=dQw4w9WgXcQ"},
      {"http://youtube.com/watch?list=x&v=dQw4w9WgXcQ", true, "https://youtube.com/watch?list=x&v=dQw4w9WgXcQ"},
      {"youtu.be/dQw4w9WgXcQ", true, "https://youtu.be/dQw4w9WgXcQ"},
      {"https://M.YouTube.com/watch?v=dQw4w9WgXcQ", true, "https://M.YouTube.com/watch?v=dQw4w9WgXcQ"},
      {"https://vimeo.com/123456", false, std::nullopt},
      {"https://youtube.com.evil.example/watch?v=dQw4w9WgXcQ", false, std::nullopt},
      {"https://notyoutube.com/watch?v=dQw4w9WgXcQ", false, std::nullopt},
      {"javascript:alert(1)//youtube.com", false, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto l = video_link(c.in, kHosts);
    EXPECT_EQ(l.ok, c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(l.value, c.out) << c.in;
    }
  }
  // The host list is a parameter, so any host given to video_link is accepted.
  EXPECT_TRUE(video_link("https://videos.example/v/1", {"videos.example"}).ok);
}

TEST(MaterialRules, ContentTypeFollowsTheLinks) {
  // A video link makes the type video whatever the web link. A web link alone gives link, and
  // neither gives text.
  EXPECT_EQ(content_type_of(std::string("https://youtu.be/x"), std::string("https://example.org")), "video");
  EXPECT_EQ(content_type_of(std::nullopt, std::string("https://example.org")), "link");
  EXPECT_EQ(content_type_of(std::nullopt, std::nullopt), "text");
}

}  // namespace
}  // namespace matwise::materials
