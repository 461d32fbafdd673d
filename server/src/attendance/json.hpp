#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "attendance/service.hpp"
#include "attendance/statistics.hpp"

// Attendance on the wire, with the field names the client reads.
namespace matwise::attendance {

nlohmann::json entry_json(const Entry& e);
// The link the QR code encodes is rebuilt from the web app's address.
nlohmann::json token_json(const Token& t, const std::string& web_app_url);
nlohmann::json figures_json(const Figures& f);
nlohmann::json series_json(const Series& s, bool weeks);
nlohmann::json ranking_json(const std::vector<Ranked>& students);
nlohmann::json counts_json(const std::map<std::int64_t, std::int64_t>& counts);

}  // namespace matwise::attendance
