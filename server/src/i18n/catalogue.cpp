/*
 * Parses one language's JSON catalogue into a flat map. flatten walks nested objects depth-first
 * and joins names with '.', so {"errors":{"not_found":"x"}} gives "errors.not_found" -> "x". Any
 * other value type throws.
 */
#include "i18n/catalogue.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace matwise::i18n::detail {
namespace {

void flatten(const nlohmann::json& node, const std::string& prefix, Catalogue& out) {
  for (const auto& [name, value] : node.items()) {
    const auto key = prefix.empty() ? name : prefix + "." + name;
    if (value.is_string()) {
      // emplace keeps the first text when two paths flatten to the same key.
      out.emplace(key, value.get<std::string>());
    } else if (value.is_object()) {
      flatten(value, key, out);
    } else {
      throw std::runtime_error("message catalogue: " + key + " is neither a text nor a group");
    }
  }
}

}  // namespace

Catalogue parse_catalogue(std::string_view json) {
  const auto root = nlohmann::json::parse(json);
  if (!root.is_object()) throw std::runtime_error("message catalogue: not an object");
  Catalogue out;
  flatten(root, "", out);
  return out;
}

}  // namespace matwise::i18n::detail
