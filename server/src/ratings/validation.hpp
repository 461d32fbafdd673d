#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a student sends when rating one material of one class.
namespace matwise::ratings {

struct Entry {
  std::string type;
  int score = 0;
};

struct Submission {
  std::vector<Entry> entries;          // one per criterion, as sent
  std::optional<std::string> comment;  // none when every entry's comment is absent or blank
};

// The body is the list of entries `{type, score, comment?}`, all carrying the
// same comment. Every problem is collected under "ratings" (the list itself)
// or "ratings.<index>.<member>" and thrown together as one 422 answer:
// an empty list, an unknown or repeated criterion, a score outside 1..5,
// entries whose comments differ.
Submission read_submission(const nlohmann::json& body);

}  // namespace matwise::ratings
