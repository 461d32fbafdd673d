#include "stages/rules.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace matwise::stages {

std::int64_t cents_of(double euros) {
  if (!std::isfinite(euros)) return 0;
  const bool negative = euros < 0;
  // The shortest fixed text that reads back as the same double is the
  // decimal the sender meant; round that, not the binary value.
  char buf[512];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(euros), std::chars_format::fixed);
  if (ec != std::errc()) return 0;
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  const auto point = text.find('.');
  std::int64_t cents = 0;
  for (char ch : text.substr(0, point)) cents = cents * 10 + (ch - '0');
  const auto fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  for (std::size_t i = 0; i < 2; ++i) cents = cents * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  if (fraction.size() > 2 && fraction[2] >= '5') ++cents;
  return negative ? -cents : cents;
}

double euros_of(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

bool valid_contact_email(std::string_view email) {
  const auto at = email.find('@');
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) return false;
  for (unsigned char ch : email) {
    if (ch <= 0x20 || ch == 0x7F) return false;
  }
  const auto domain = email.substr(at + 1);
  // A full stop neither first nor last in the domain.
  return domain.size() >= 3 && domain.find('.', 1) < domain.size() - 1;
}

bool may_set_status(std::string_view wanted, std::string_view stored) {
  return wanted == "pending" || wanted == stored;
}

bool may_set_type(std::string_view wanted, std::string_view stored) { return wanted == "proposed" || wanted == stored; }

}  // namespace matwise::stages
