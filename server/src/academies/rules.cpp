/*
 * Small helpers that the academy service and store use: drawing and normalizing join codes,
 * checking shown links and draft address counts, and turning basis points into percents.
 */
#include "academies/rules.hpp"

#include <sodium.h>

#include <stdexcept>

#include "util/text.hpp"

namespace matwise::academies {

std::string make_join_code() {
  // sodium_init may be called repeatedly, and only a negative result means failure; it must have
  // succeeded before randombytes_uniform is used.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  std::string code(kJoinCodeLength, ' ');
  for (auto& ch : code) ch = kJoinCodeAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kJoinCodeAlphabet.size()))];
  return code;
}

std::string normalize_join_code(std::string_view code) {
  std::string out(util::trim(code));
  for (auto& ch : out) {
    // Only ASCII a to z change, so other bytes, UTF-8 sequences included, pass through untouched.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

bool valid_link(std::string_view url) {
  if (url.size() > 2048) return false;
  const auto lower = util::ascii_lower(url.substr(0, 8));
  std::size_t rest = 0;
  if (lower.starts_with("https://")) rest = 8;
  else if (lower.starts_with("http://")) rest = 7;
  else return false;
  if (!util::valid_utf8(url)) return false;
  for (unsigned char ch : url) {
    if (ch <= 0x20 || ch == 0x7F) return false;
  }
  // The host: up to the first '/', '?' or '#', without credentials, not empty.
  const auto host_end = url.find_first_of("/?#", rest);
  const auto host = url.substr(rest, host_end == std::string_view::npos ? std::string_view::npos : host_end - rest);
  if (host.empty() || host.find('@') != std::string_view::npos) return false;
  // The part after the last ':' is dropped as a port: "example.com:8080" leaves "example.com",
  // while ":443" leaves an empty name and fails.
  const auto name = host.substr(0, host.rfind(':') == std::string_view::npos ? host.size() : host.rfind(':'));
  return !name.empty() && name.front() != '.' && name.front() != '-';
}

double percent_of_basis_points(long long bp) { return static_cast<double>(bp) / 100.0; }

}  // namespace matwise::academies

namespace matwise::academies {

AddressListProblem check_address_list(std::size_t count, std::size_t primaries) {
  if (count < kDraftAddressesMin || count > kDraftAddressesMax) return AddressListProblem::count;
  if (primaries != 1) return AddressListProblem::primary;
  return AddressListProblem::none;
}

}  // namespace matwise::academies
