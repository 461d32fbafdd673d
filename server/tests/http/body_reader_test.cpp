/*
 * Tests BodyReader, which takes a JSON object, reads typed and checked fields from it, and
 * collects per-field errors. finish then reports them together as a 400 validation_failed
 * ApiError. The helper runs a set of reads, calls finish, and flattens the errors into one string
 * so that each case compares as text. The tests cover texts, integers, ids, choices, days,
 * instants, id lists, three-way changes, and the refusal of any body that is not an object.
 */
#include "http/body_reader.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace matwise::http {
namespace {

using nlohmann::json;

// The field errors a body gets, as "name:key" pairs, or "" when it passes.
std::string errors_of(const json& body, const std::function<void(BodyReader&)>& read) {
  // Reads only record problems; the throw is expected from finish, which is why construction and
  // reads sit outside the try.
  BodyReader in(body);
  read(in);
  try {
    in.finish();
    return "";
  } catch (const ApiError& e) {
    EXPECT_EQ(e.status(), 400);
    EXPECT_EQ(e.code(), "validation_failed");
    std::string out;
    for (const auto& [field, texts] : e.errors()) {
      // Pairs are joined with spaces in the order errors() yields them. The expected strings list
      // fields alphabetically even though they are read in another order.
      for (const auto& t : texts) out += (out.empty() ? "" : " ") + field + ":" + t.key;
    }
    return out;
  }
}

TEST(BodyReaderTest, TextsAreTrimmedBoundedAndSingleLine) {
  BodyReader in(json{{"name", "  Ana  "}, {"note", "a\nb"}});
  // Surrounding spaces are trimmed before the length check, so "  Ana  " fits a maximum of 3.
  EXPECT_EQ(in.text("name", {.max = 3}), "Ana");
  EXPECT_EQ(in.optional_text("note", {.multiline = true}), "a\nb");
  in.finish();

  // A null, blank or missing value counts as required, while a value of the wrong type is invalid.
  // A line break is invalid unless multiline is set. Lengths are counted in code points: one é is
  // below the minimum of 2.
  const std::pair<json, const char*> cases[] = {
      {json{{"name", 42}}, "name:validation.invalid"},
      {json{{"name", json::array()}}, "name:validation.invalid"},
      {json{{"name", nullptr}}, "name:validation.required"},
      {json{{"name", "   "}}, "name:validation.required"},
      {json::object(), "name:validation.required"},
      {json{{"name", "Ana\r\nBcc: x"}}, "name:validation.invalid"},
      {json{{"name", std::string(100000, 'x')}}, "name:validation.too_long"},
      {json{{"name", "é"}}, "name:validation.too_short"},  // code points, not bytes
      {json{{"name", "éé"}}, ""},
      {json{{"name", std::string("\xC3(")}}, "name:validation.invalid"},  // invalid UTF-8
  };
  for (const auto& [body, expected] : cases) {
    EXPECT_EQ(errors_of(body, [](BodyReader& r) { r.text("name", {.max = 10, .min = 2}); }), expected)
        << body.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 60);
  }
}

TEST(BodyReaderTest, NumbersIdsAndChoices) {
  // 5.0 counts as an integer but 5.5, "5" and true do not. An id of 0 is invalid, 11 is outside
  // 0..10, and the largest unsigned 64-bit value is invalid rather than out of range.
  const std::pair<json, const char*> cases[] = {
      {json{{"n", 5}, {"id", 7}, {"kind", "gi"}}, ""},
      {json{{"n", 5.0}, {"id", 7}, {"kind", "gi"}}, ""},
      {json{{"n", 5.5}, {"id", 7}, {"kind", "gi"}}, "n:validation.invalid"},
      {json{{"n", "5"}, {"id", 7}, {"kind", "gi"}}, "n:validation.invalid"},
      {json{{"n", 11}, {"id", 7}, {"kind", "gi"}}, "n:validation.out_of_range"},
      {json{{"n", -1}, {"id", 0}, {"kind", "gi"}}, "id:validation.invalid n:validation.out_of_range"},
      {json{{"n", 18446744073709551615ull}, {"id", 7}, {"kind", "gi"}}, "n:validation.invalid"},
      {json{{"n", 5}, {"id", 7}, {"kind", "judo"}}, "kind:validation.invalid"},
      {json{{"n", true}, {"id", "7"}, {"kind", 1}}, "id:validation.invalid kind:validation.invalid n:validation.invalid"},
  };
  for (const auto& [body, expected] : cases) {
    EXPECT_EQ(errors_of(body,
                        [](BodyReader& r) {
                          r.integer("n", 0, 10);
                          r.id("id");
                          r.choice("kind", {"gi", "nogi"});
                        }),
              expected)
        << body.dump();
  }
}

TEST(BodyReaderTest, DaysInstantsAndLists) {
  // 2024 is a leap year, so February 29 is accepted. The instant's +02:00 offset is converted to
  // UTC, so 03:30 becomes 01:30Z. Duplicate ids are dropped, keeping the order of first
  // appearance.
  BodyReader in(json{{"day", "2024-02-29"}, {"at", "2024-03-31T03:30:00+02:00"}, {"ids", {3, 1, 3}}});
  EXPECT_EQ(in.day("day").iso(), "2024-02-29");
  EXPECT_EQ(in.instant("at"), "2024-03-31T01:30:00.000Z");
  EXPECT_EQ(in.optional_ids("ids"), (std::vector<std::int64_t>{3, 1}));
  in.finish();

  EXPECT_EQ(errors_of(json{{"day", "2023-02-29"}}, [](BodyReader& r) { r.day("day"); }), "day:validation.date");
  // An instant without an offset is refused, since it cannot be placed in UTC.
  EXPECT_EQ(errors_of(json{{"at", "2024-03-31T03:30:00"}}, [](BodyReader& r) { r.instant("at"); }),
            "at:validation.date");
  EXPECT_EQ(errors_of(json{{"ids", {1, -2}}}, [](BodyReader& r) { r.optional_ids("ids"); }), "ids:validation.invalid");
  // The second argument bounds how many ids are allowed, so three ids fail against a limit of 2.
  EXPECT_EQ(errors_of(json{{"ids", json::array({1, 2, 3})}}, [](BodyReader& r) { r.optional_ids("ids", 2); }),
            "ids:validation.invalid");
}

TEST(BodyReaderTest, ChangesTellAbsentFromClearedFromSet) {
  BodyReader in(json{{"cleared", ""}, {"nulled", nullptr}, {"set", "x"}});
  // An absent field gives no change at all. An empty string or null gives a change that clears the
  // value, and a text gives a change that sets it.
  EXPECT_FALSE(in.text_change("absent").has_value());
  const util::Change<std::string> cleared{std::optional<std::string>()};
  EXPECT_EQ(in.text_change("cleared"), cleared);
  EXPECT_EQ(in.text_change("nulled"), cleared);
  EXPECT_EQ(in.text_change("set"), util::Change<std::string>(std::optional<std::string>("x")));
  in.finish();
}

TEST(BodyReaderTest, AnythingButAnObjectIsRefused) {
  // The constructor itself throws for arrays, strings, numbers and null, before any field is read.
  for (const auto& body : {json::array(), json("text"), json(3), json(nullptr)}) {
    try {
      BodyReader in(body);
      FAIL() << body.dump();
    } catch (const ApiError& e) {
      EXPECT_EQ(e.status(), 400);
      EXPECT_EQ(e.code(), "body_not_object");
    }
  }
}

}  // namespace
}  // namespace matwise::http
