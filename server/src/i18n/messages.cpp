/*
 * Resolves requested language tags to supported codes and renders message templates from the
 * embedded JSON catalogues, which are parsed once into a map keyed by language code. text looks a
 * key up in the resolved language, then in English, then returns the key itself, and fills {name}
 * slots from vars.
 */
#include "i18n/messages.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "i18n/catalogue.hpp"

namespace matwise::i18n {
namespace {

// language code -> its catalogue, read once from the embedded files.
const std::map<std::string, detail::Catalogue, std::less<>>& catalogues() {
  // As a function-local static, the catalogues are parsed on first use, so a malformed file throws
  // from that first call.
  static const auto all = [] {
    std::map<std::string, detail::Catalogue, std::less<>> out;
    for (const auto& source : detail::embedded_catalogues()) {
      auto lang = std::string(source.file_name);
      // "pt-BR.json" becomes "pt-BR".
      lang.erase(lang.rfind(".json"));
      out.emplace(std::move(lang), detail::parse_catalogue(source.json));
    }
    return out;
  }();
  return all;
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view resolve_language(std::string_view requested_in) {
  std::string normalised(requested_in);
  std::replace(normalised.begin(), normalised.end(), '_', '-');
  const std::string_view requested(normalised);
  for (auto code : kLanguages) {
    if (iequals(code, requested)) return code;
  }
  // Without '-', cut is npos and primary is the whole tag: "en-US" gives "en", and "de" stays
  // "de".
  const auto cut = requested.find('-');
  const auto primary = requested.substr(0, cut);
  // Any other Portuguese region, such as "pt-AO", gets pt-PT; "pt-BR" was already matched exactly
  // above.
  if (iequals(primary, "pt")) return "pt-PT";
  for (auto code : kLanguages) {
    if (iequals(code, primary)) return code;
  }
  return kFallbackLanguage;
}

std::string_view raw(std::string_view lang, std::string_view key) {
  const auto& all = catalogues();
  const auto catalogue = all.find(lang);
  if (catalogue == all.end()) return {};
  const auto it = catalogue->second.find(key);
  return it == catalogue->second.end() ? std::string_view() : std::string_view(it->second);
}

std::string text(std::string_view lang, std::string_view key, const Vars& vars) {
  auto tmpl = raw(resolve_language(lang), key);
  if (tmpl.empty()) tmpl = raw(kFallbackLanguage, key);
  if (tmpl.empty()) return std::string(key);
  std::string out;
  out.reserve(tmpl.size());
  // With vars {{"n","3"}}, "{n} left" gives "3 left". An unknown name, or a '{' without '}', is
  // copied as is, and inserted values are not scanned again.
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] == '{') {
      const auto close = tmpl.find('}', i);
      if (close != std::string_view::npos) {
        const auto name = tmpl.substr(i + 1, close - i - 1);
        auto v = std::find_if(vars.begin(), vars.end(), [&](const auto& p) { return p.first == name; });
        if (v != vars.end()) {
          out += v->second;
          i = close;
          continue;
        }
      }
    }
    out += tmpl[i];
  }
  return out;
}

std::string text(std::string_view lang, const Text& t) { return t.literal ? t.key : text(lang, t.key, t.vars); }

// English is the reference catalogue: the key check holds every other
// language to its keys and placeholders.
bool has_key(std::string_view key) { return !raw(kFallbackLanguage, key).empty(); }

// Keys come out in the map's sorted order, as views into the static catalogue that stay valid for
// the program's life.
std::vector<std::string_view> keys() {
  std::vector<std::string_view> out;
  const auto& all = catalogues();
  if (auto en = all.find(kFallbackLanguage); en != all.end()) {
    for (const auto& [k, v] : en->second) out.push_back(k);
  }
  return out;
}

}  // namespace matwise::i18n
