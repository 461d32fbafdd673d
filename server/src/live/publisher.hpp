#pragma once

#include <cstdint>
#include <string>

// Where domain code sends live events: every open channel subscribed to the
// topic receives the text, on this server instance and, with PostgreSQL, on
// the others too. Publishing never blocks on a slow reader.
namespace matwise::live {

class Publisher {
 public:
  virtual ~Publisher() = default;
  virtual void publish(const std::string& topic, const std::string& text) = 0;
};

// The scan counter of one class's attendance.
inline std::string class_attendance_topic(std::int64_t class_id) {
  return "class-attendance:" + std::to_string(class_id);
}

}  // namespace matwise::live
