#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The rules of a workshop's record, apart from storage and HTTP.
namespace matwise::stages {

inline constexpr double kMaxPriceEuros = 100000;

// Euros as the form sends them to whole cents, rounding half away from zero
// on the decimal value written (1.005 is 1.01, though the nearest double is
// a little below it).
std::int64_t cents_of(double euros);
double euros_of(std::int64_t cents);

// Something@something.something: one '@', no blanks, a full stop with text
// on both sides somewhere after the '@'.
bool valid_contact_email(std::string_view email);

// What a caller who may not review workshops (only administrators confirm or
// validate) may write as the status or type of one: the proposal's own
// value ("pending", "proposed"), or the value already stored, so that an
// owner may edit a validated workshop without undoing its review.
bool may_set_status(std::string_view wanted, std::string_view stored);
bool may_set_type(std::string_view wanted, std::string_view stored);

}  // namespace matwise::stages
