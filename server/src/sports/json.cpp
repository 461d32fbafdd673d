/*
 * Renders the sports reference records as the camelCase JSON objects the routes send, one overload
 * per record type.
 */
#include "sports/json.hpp"

namespace matwise::sports {

using nlohmann::json;

json to_json(const Sport& s) {
  return {{"id", s.id}, {"name", s.name}, {"slug", s.slug}, {"kind", s.kind}, {"canGraduate", s.can_graduate}};
}

json to_json(const Grade& g) {
  json out = {{"id", g.id},
              {"code", g.code},
              {"name", g.name},
              {"stripes", g.stripes},
              {"sortOrder", g.sort_order},
              {"primaryColor", g.primary_color},
              {"isChildGrade", g.is_child_grade},
              {"isAdultGrade", g.is_adult_grade}};
  // One-colour belts carry no second colour at all.
  if (g.secondary_color) out["secondaryColor"] = *g.secondary_color;
  return out;
}

// Unlike a grade's secondaryColor, logoUrl is always present in the object and is null when no
// logo is stored.
json to_json(const Federation& f) {
  return {{"id", f.id},
          {"slug", f.slug},
          {"name", f.name},
          {"logoUrl", f.logo_url ? json(*f.logo_url) : json(nullptr)}};
}

}  // namespace matwise::sports
