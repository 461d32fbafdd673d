#include "http/client_address.hpp"

// Boost 1.74 Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace matwise::http {
namespace {

namespace ip = boost::asio::ip;

// An address is at most 45 characters ("ffff:…:255.255.255.255"); a little
// room for spaces around it. Anything longer is not an address.
constexpr std::size_t kMaxEntry = 64;
// Entries read from the right of X-Forwarded-For; a real chain of proxies
// is a handful, so a longer walk only spends time for whoever wrote it.
constexpr int kMaxHops = 16;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Parsed by the system's inet_pton through Asio. Zone ids ("fe80::1%eth0")
// are refused: they name an interface of the machine that wrote them, and
// resolving one is a system call on behalf of whoever sent the text.
std::optional<ip::address> parse_address(std::string_view text) {
  if (text.empty() || text.size() > kMaxEntry || text.find('%') != std::string_view::npos) return std::nullopt;
  boost::system::error_code ec;
  auto address = ip::make_address(std::string(text), ec);
  if (ec) return std::nullopt;
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = ip::make_address_v4(ip::v4_mapped, address.to_v6());
  }
  return address;
}

std::array<unsigned char, 16> bytes_of(const ip::address& a) {
  std::array<unsigned char, 16> out{};
  if (a.is_v4()) {
    const auto b = a.to_v4().to_bytes();
    std::copy(b.begin(), b.end(), out.begin());
  } else {
    out = a.to_v6().to_bytes();
  }
  return out;
}

}  // namespace

TrustedProxies TrustedProxies::parse(std::string_view list) {
  TrustedProxies out;
  while (!list.empty()) {
    const auto comma = list.find(',');
    const auto entry = trim(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (entry.empty()) continue;

    const auto slash = entry.find('/');
    const auto address = parse_address(entry.substr(0, slash));
    if (!address) throw std::invalid_argument("\"" + std::string(entry) + "\" is not an IP address or range");
    Range range;
    range.v6 = address->is_v6();
    range.bytes = bytes_of(*address);
    const unsigned bits = range.v6 ? 128 : 32;
    range.prefix = bits;
    if (slash != std::string_view::npos) {
      const auto digits = entry.substr(slash + 1);
      unsigned prefix = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), prefix);
      if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || prefix > bits) {
        throw std::invalid_argument("\"" + std::string(entry) + "\" has no prefix length between 0 and " +
                                    std::to_string(bits));
      }
      range.prefix = prefix;
    }
    out.ranges_.push_back(range);
  }
  return out;
}

bool TrustedProxies::contains(std::string_view text) const {
  if (ranges_.empty()) return false;
  const auto address = parse_address(text);
  if (!address) return false;
  const auto bytes = bytes_of(*address);
  for (const auto& r : ranges_) {
    if (r.v6 != address->is_v6()) continue;
    const unsigned whole = r.prefix / 8;
    const unsigned rest = r.prefix % 8;
    if (!std::equal(r.bytes.begin(), r.bytes.begin() + whole, bytes.begin())) continue;
    if (rest != 0) {
      const auto mask = static_cast<unsigned char>(0xff << (8 - rest));
      if ((r.bytes[whole] & mask) != (bytes[whole] & mask)) continue;
    }
    return true;
  }
  return false;
}

std::string normalise_address(std::string_view text) {
  const auto address = parse_address(text);
  return address ? address->to_string() : std::string();
}

std::string client_address(std::string_view peer, const Headers& headers, const TrustedProxies& proxies) {
  if (proxies.empty() || !proxies.contains(peer)) return std::string(peer);
  std::string current = normalise_address(peer);

  // Each proxy appends the address it received from, so the chain is read
  // from the right, over the headers in reverse order (a proxy may add a
  // second header line rather than extend the first).
  int hops = 0;
  for (auto h = headers.rbegin(); h != headers.rend(); ++h) {
    if (h->first != "x-forwarded-for") continue;
    const std::string_view value = h->second;
    std::size_t end = value.size();
    while (true) {
      // Looks back for the comma at most one entry's length, so a long
      // header costs no more than a short one.
      std::size_t start = end;
      while (start > 0 && value[start - 1] != ',') {
        if (end - start >= kMaxEntry) return current;
        --start;
      }
      if (++hops > kMaxHops) return current;
      auto next = normalise_address(trim(value.substr(start, end - start)));
      // An entry we cannot read ends the walk: the last address we trust
      // handed it to us and is the best we know.
      if (next.empty()) return current;
      current = std::move(next);
      if (!proxies.contains(current)) return current;
      if (start == 0) break;
      end = start - 1;
    }
  }
  return current;
}

}  // namespace matwise::http
