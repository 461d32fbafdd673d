#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "ratings/store.hpp"

// Ratings and their figures on the wire (snake_case). An average over no
// rating is 0 where the count beside it says so, null in the overview.
namespace matwise::ratings {

// {ratings: [{type, rating: {score, comment, created_at, updated_at}}]}
nlohmann::json own_json(const std::vector<OwnRating>& rows);
// {average, count}
nlohmann::json average_json(const Tally& t);
// {average_score, total_ratings, ratings_by_type: [{type, count, average}]}
nlohmann::json list_json(const Breakdown& b);
// {average | null, rating_count, per_type: [{type, average}]}
nlohmann::json overview_json(const Breakdown& b);

nlohmann::json to_json(const ClassTally& t);
nlohmann::json to_json(const UserTally& t);
nlohmann::json to_json(const std::vector<UserScore>& rows);
nlohmann::json to_json(const std::vector<ClassScore>& rows);
nlohmann::json to_json(const std::vector<StudentTypes>& rows);
nlohmann::json to_json(const std::vector<MaterialScore>& rows);

}  // namespace matwise::ratings
