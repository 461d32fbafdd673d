#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace matwise::i18n {

// Same order as the client's language list.
inline constexpr std::array<std::string_view, 9> kLanguages = {"fr", "en", "es", "de", "it",
                                                               "ja", "nl", "pt-PT", "pt-BR"};
inline constexpr std::string_view kFallbackLanguage = "en";

using Vars = std::vector<std::pair<std::string, std::string>>;

// A server text not yet rendered: its key and the values for its {name} slots.
struct Text {
  std::string key;
  Vars vars;
  // The key is the text itself (a machine-readable code), not looked up.
  bool literal = false;
};

// Maps a requested language ("pt-br", "en-US", "pt") to a supported code:
// the full tag, else its language part, "pt" meaning European Portuguese;
// anything else (or nothing) gives English.
std::string_view resolve_language(std::string_view requested);

// The message in that language with its {name} slots filled. A key missing
// from the table comes back as the key itself, so a typo shows up in tests.
std::string text(std::string_view lang, std::string_view key, const Vars& vars = {});
std::string text(std::string_view lang, const Text& t);

bool has_key(std::string_view key);
std::vector<std::string_view> keys();
// The raw template of a key in a language (empty when missing); for tests.
std::string_view raw(std::string_view lang, std::string_view key);

}  // namespace matwise::i18n
