#pragma once
// Internal to i18n/: the message catalogues, one JSON file per language under
// server/locales/, embedded into the binary at build time.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace matwise::i18n::detail {

struct CatalogueSource {
  std::string_view file_name;  // "fr.json"
  std::string_view json;
};

const std::vector<CatalogueSource>& embedded_catalogues();

// Flattened "errors.not_found" -> text, for one language.
using Catalogue = std::map<std::string, std::string, std::less<>>;

// Parses a catalogue: nested objects of texts, keys joined with '.'.
// Throws std::runtime_error on anything else (a build-time file, so a
// mistake there must stop the server at start, not answer a blank text).
Catalogue parse_catalogue(std::string_view json);

}  // namespace matwise::i18n::detail
