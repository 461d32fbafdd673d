#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "http/request.hpp"

namespace matwise::http {

// The proxies (single addresses or CIDR ranges) whose X-Forwarded-For we
// believe. Empty by default: then the socket's peer is the client.
class TrustedProxies {
 public:
  TrustedProxies() = default;

  // "10.0.0.0/8, 192.168.1.5, fd00::/8"; throws std::invalid_argument naming
  // the first entry that is not an address or range.
  static TrustedProxies parse(std::string_view list);

  bool empty() const { return ranges_.empty(); }
  std::size_t size() const { return ranges_.size(); }
  // False for anything that is not an IP address.
  bool contains(std::string_view address) const;

 private:
  struct Range {
    std::array<unsigned char, 16> bytes{};
    bool v6 = false;
    unsigned prefix = 0;
  };
  std::vector<Range> ranges_;
};

// An IP address in the one spelling the rest of the server compares
// (IPv4-mapped IPv6 as plain IPv4, IPv6 in its short lower-case form), or ""
// when the text is no address.
std::string normalise_address(std::string_view text);

// The client's address for a request that reached us from `peer`: the peer
// itself, unless it is a trusted proxy; then the right-most X-Forwarded-For
// entry that is not itself a trusted proxy. Entries to the left of one we
// cannot read are never believed, since anybody may have written them.
std::string client_address(std::string_view peer, const Headers& headers, const TrustedProxies& proxies);

}  // namespace matwise::http
