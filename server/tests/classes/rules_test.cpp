#include <gtest/gtest.h>

#include "classes/rules.hpp"

namespace matwise::classes {
namespace {

TEST(ClassRules, RescheduleMovesResetsAndCancels) {
  const std::string original = "2030-05-04T18:00:00.000Z";
  const std::string other = "2030-05-05T18:00:00.000Z";
  const Schedule normal{"normal", std::nullopt}, moved{"moved", other}, canceled{"canceled", std::nullopt};
  struct Case {
    const char* name;
    Schedule current;
    ScheduleRequest request;
    Schedule expected;
    std::optional<std::string> refused, bad_field;
  };
  const Case cases[] = {
      {"nothing asked", normal, {}, normal, {}, {}},
      {"a new date moves", normal, {other, "moved"}, moved, {}, {}},
      {"a new date alone moves", normal, {other, {}}, moved, {}, {}},
      {"the scheduled instant resets", moved, {original, {}}, normal, {}, {}},
      {"normal resets", moved, {{}, "normal"}, normal, {}, {}},
      {"moved already moved is no change", moved, {{}, "moved"}, moved, {}, {}},
      {"moved without a date", normal, {{}, "moved"}, normal, {}, "actual_date"},
      {"normal with another date contradicts", normal, {other, "normal"}, moved, {}, "status"},
      {"cancel keeps the date", moved, {{}, "canceled"}, {"canceled", other}, {}, {}},
      {"a canceled class keeps its date", canceled, {other, {}}, canceled, "class_canceled", {}},
      {"a canceled class is not reset", canceled, {{}, "normal"}, canceled, "class_canceled", {}},
      {"canceling twice", canceled, {{}, "canceled"}, canceled, {}, {}},
  };
  for (const auto& c : cases) {
    const auto r = reschedule(original, c.current, c.request);
    EXPECT_EQ(r.schedule.status, c.expected.status) << c.name;
    EXPECT_EQ(r.schedule.actual_date.value_or("-"), c.expected.actual_date.value_or("-")) << c.name;
    EXPECT_EQ(r.refused.value_or("-"), c.refused.value_or("-")) << c.name;
    EXPECT_EQ(r.bad_field.value_or("-"), c.bad_field.value_or("-")) << c.name;
  }
}

}  // namespace
}  // namespace matwise::classes
