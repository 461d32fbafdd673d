#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_server.hpp"

namespace matwise::test {

// The mails the server has written so far (no SMTP relay in tests), oldest first.
inline std::vector<std::string> sent_mails(const TestServer& server) {
  server.wait_for_mail();
  const auto dir = server.settings().data_dir / "mail";
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(dir)) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> out;
  for (const auto& f : files) {
    std::stringstream s;
    s << std::ifstream(f).rdbuf();
    out.push_back(s.str());
  }
  return out;
}

}  // namespace matwise::test
