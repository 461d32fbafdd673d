/*
 * Turns the athlete records into the JSON shapes the routes send, and reads the profile and
 * licence bodies back through the shared body reader. Scores and weights leave rounded to two
 * decimals, and a missing score or expiry becomes JSON null rather than being dropped. The readers
 * leave problems in the reader and return what they could read.
 */
#include "athletes/json.hpp"

#include <cmath>

namespace matwise::athletes {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxProfileText = 4000;
constexpr std::size_t kMaxGameStyle = 200;

// Averages and weights to two decimals: 3.67, not 3.6666666666666665.
double rounded(double v) { return std::round(v * 100.0) / 100.0; }

// An absent average, for a material never scored on that criterion, is sent as null rather than 0.
json score(const std::optional<double>& v) { return v ? json(rounded(*v)) : json(nullptr); }

json techniques(const std::vector<Technique>& list) {
  auto out = json::array();
  for (const auto& t : list) {
    // Each technique keeps its tags in the order the store gave them, and both scores go through
    // score(), so each is either null or two decimals.
    out.push_back({{"material_id", t.material_id},
                   {"academy_id", t.academy_id},
                   {"material_title", t.title},
                   {"tags", t.tags},
                   {"relevance_score", score(t.relevance)},
                   {"understanding_score", score(t.understanding)}});
  }
  return out;
}

}  // namespace

json to_json(const SportProfile& p) {
  return {{"sport_slug", p.sport_slug},
          {"sport_name", p.sport_name},
          {"description", p.description},
          {"gameplan", p.gameplan},
          {"gameStyle", p.game_style}};
}

json to_json(const Licence& l) {
  return {{"id", l.id},
          {"federationSlug", l.federation_slug},
          {"federationName", l.federation_name},
          {"primaryIdentifier", l.primary_identifier},
          {"expiresAt", l.expires_at ? json(*l.expires_at) : json(nullptr)},
          {"expired", l.expired}};
}

json to_json(const TechniqueLists& lists) {
  return {{"top_preferred", techniques(lists.top_preferred)},
          {"need_work", techniques(lists.need_work)},
          {"preferred", techniques(lists.preferred)},
          {"non_preferred", techniques(lists.non_preferred)}};
}

json to_json(const std::vector<TagWeight>& tags) {
  auto list = json::array();
  for (const auto& t : tags) {
    // The weight is a sum of means, so it is rounded here too: 3.6666... plus 4.5 is sent as 8.17.
    list.push_back({{"tag_id", t.tag_id}, {"tag_label", t.label}, {"weight", rounded(t.weight)}, {"count", t.count}});
  }
  return {{"tags", std::move(list)}};
}

ProfileTexts read_profile(http::BodyReader& in) {
  ProfileTexts t;
  t.description = in.optional_text("description", {.max = kMaxProfileText, .multiline = true}).value_or("");
  t.gameplan = in.optional_text("gameplan", {.max = kMaxProfileText, .multiline = true}).value_or("");
  t.game_style = in.optional_text("gameStyle", {.max = kMaxGameStyle}).value_or("");
  return t;
}

LicenceInput read_licence(http::BodyReader& in, bool digits_only) {
  LicenceInput l;
  l.primary_identifier = in.text("primaryIdentifier", {.max = kMaxIdentifierLength});
  // The digit check runs only when text() accepted the field, so a blank or too long number gets
  // one error, not two.
  if (digits_only && !in.failed("primaryIdentifier") && !athletes::digits_only(l.primary_identifier)) {
    in.fail("primaryIdentifier", {"validation.licence_digits_only", {}});
  }
  // Date pickers send a date-time; only its day is kept.
  if (auto day = in.optional_day_or_date_time("expiresAt")) l.expires_at = day->iso();
  return l;
}

}  // namespace matwise::athletes
