#include "materials/json.hpp"

#include "materials/rules.hpp"

namespace matwise::materials {
namespace {

using nlohmann::json;

json opt(const auto& v) { return v ? json(*v) : json(nullptr); }

json tag_refs(const std::vector<TagRef>& tags) {
  auto out = json::array();
  for (const auto& t : tags) out.push_back({{"id", t.id}, {"label", t.label}, {"name", t.name}, {"color", opt(t.color)}});
  return out;
}

}  // namespace

json to_json(const TagRow& t) {
  return {{"id", t.id},
          {"label", t.label},
          {"name", t.name},
          {"color", opt(t.color)},
          {"is_academy_tag", t.academy_id.has_value()},
          {"academy_id", opt(t.academy_id)},
          {"is_active", t.is_active},
          {"display_order", opt(t.display_order)},
          {"created_at", t.created_at},
          {"updated_at", t.updated_at}};
}

json to_json(const std::vector<TagRow>& tags) {
  auto out = json::array();
  for (const auto& t : tags) out.push_back(to_json(t));
  return out;
}

json to_json(const MaterialView& v) {
  const auto& m = v.row;
  auto labels = json::array();
  for (const auto& t : v.tags) labels.push_back(t.label);
  return {{"id", m.id},
          {"academy_id", m.academy_id},
          {"title", m.title},
          {"content", m.content},
          {"youtube_link", opt(m.youtube_link)},
          {"web_link", opt(m.web_link)},
          {"tagV2", tag_refs(v.tags)},
          {"tags", labels},
          {"created_at", m.created_at},
          {"updated_at", m.updated_at},
          {"average_rating", opt(v.average_rating)},
          {"content_type", content_type_of(m.youtube_link, m.web_link)},
          {"created_by", opt(m.created_by)}};
}

json to_json(const std::vector<MaterialView>& materials) {
  auto out = json::array();
  for (const auto& m : materials) out.push_back(to_json(m));
  return out;
}

json summary_json(const MaterialView& v) {
  const auto& m = v.row;
  return {{"id", m.id},
          {"title", m.title},
          {"content", m.content},
          {"youtube_link", opt(m.youtube_link)},
          {"web_link", opt(m.web_link)},
          {"tagV2", tag_refs(v.tags)}};
}

json class_tag_json(const TagRef& t) {
  return {{"id", t.id}, {"label", t.label}, {"name", t.name}, {"color", opt(t.color)}};
}

}  // namespace matwise::materials
