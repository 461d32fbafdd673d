#pragma once

#include <string>
#include <string_view>

// The academy rules that can be wrong, as plain functions.
namespace matwise::academies {

// Join codes: 8 characters from an alphabet without look-alikes (no 0/O,
// 1/I/L), so a code read aloud or copied from a poster still works.
inline constexpr std::string_view kJoinCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr std::size_t kJoinCodeLength = 8;

// A fresh random code (libsodium's generator, uniform over the alphabet).
std::string make_join_code();

// Trimmed and upper-cased: the form codes are stored and compared in.
std::string normalize_join_code(std::string_view code);

// A link an academy shows: an absolute http or https address with a host,
// no blanks or control characters, at most 2,048 bytes.
bool valid_link(std::string_view url);

// Fees are stored in basis points and travel as percents (250 -> 2.5).
double percent_of_basis_points(long long bp);

}  // namespace matwise::academies

namespace matwise::academies {

// A draft academy arrives with 1 to 20 addresses, exactly one of them primary.
inline constexpr std::size_t kDraftAddressesMin = 1;
inline constexpr std::size_t kDraftAddressesMax = 20;
enum class AddressListProblem { none, count, primary };
AddressListProblem check_address_list(std::size_t count, std::size_t primaries);

}  // namespace matwise::academies
