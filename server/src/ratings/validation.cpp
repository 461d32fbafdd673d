/*
 * Turns a rating body into a Submission. The list is wrapped under "ratings" so that BodyReader
 * reports each problem under that name or under "ratings.<index>.<member>". read_entry checks each
 * entry on its own, and read_submission then checks across entries for repeated criteria and for
 * comments that disagree. No failure is raised until finish, so one answer can carry every
 * problem.
 */
#include "ratings/validation.hpp"

#include <set>

#include "http/body_reader.hpp"
#include "http/error.hpp"
#include "ratings/criteria.hpp"

namespace matwise::ratings {
namespace {

// Five criteria; a longer list can only repeat or invent them.
constexpr std::size_t kMaxEntries = 20;
constexpr std::size_t kMaxComment = 2000;

struct RawEntry {
  std::optional<std::string> type;
  int score = 0;
  std::optional<std::string> comment;
};

RawEntry read_entry(http::BodyReader& in) {
  RawEntry e;
  e.type = in.optional_text("type", {.max = 40});
  // A type that is absent is reported as required. One that is present but already failed, for
  // example by being longer than 40 characters, keeps only that first error.
  if (!e.type && !in.failed("type")) in.fail("type", {"validation.required", {}});
  if (e.type && !is_rating_type(*e.type)) in.fail("type", {"validation.rating_type", {}});
  e.score = static_cast<int>(in.integer("score", kMinScore, kMaxScore));
  e.comment = in.optional_text("comment", {.max = kMaxComment, .multiline = true});
  return e;
}

}  // namespace

Submission read_submission(const nlohmann::json& body) {
  http::BodyReader in(nlohmann::json{{"ratings", body}});
  if (!body.is_array()) {
    in.fail("ratings", {"validation.invalid", {}});
  } else if (body.empty()) {
    in.fail("ratings", {"validation.rating_required", {}});
  }
  // A body that is not an array has already failed, so its entries are not read. raw then stays
  // empty and the loop below is skipped.
  const auto raw = body.is_array() ? in.optional_objects("ratings", kMaxEntries, read_entry) : std::nullopt;

  Submission s;
  if (raw) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < raw->size(); ++i) {
      const auto& e = (*raw)[i];
      const auto prefix = "ratings." + std::to_string(i) + ".";
      // Only known criteria are checked for repeats, so an unknown type reports one error and not
      // two. For example, two "x" entries give only the unknown-type error.
      if (e.type && is_rating_type(*e.type) && !seen.insert(*e.type).second) {
        in.fail(prefix + "type", {"validation.rating_type_repeated", {}});
      }
      if (e.comment) {
        // The first comment that is present becomes the submission's comment. Every later comment
        // must match it exactly.
        if (!s.comment) {
          s.comment = e.comment;
        } else if (*s.comment != *e.comment) {
          in.fail(prefix + "comment", {"validation.rating_comment_differs", {}});
        }
      }
      if (e.type) s.entries.push_back({*e.type, e.score});
    }
  }
  try {
    // finish raises the gathered failures, and they are thrown again as a validation error with
    // the same field errors.
    in.finish();
  } catch (const http::ApiError& e) {
    // The form checks the same rules: what reaches here is a broken request.
    throw http::ApiError::validation(e.errors());
  }
  return s;
}

}  // namespace matwise::ratings
