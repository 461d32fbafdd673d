#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace matwise {

// One key of the embedded table. Route pages are aliases: their offset and
// size point at the one stored copy of the client document.
struct AssetEntry {
  std::string_view key;
  std::uint32_t offset;           // into the compressed blob
  std::uint32_t compressed_size;
  std::uint32_t size;             // after decompression
};

struct AssetStats {
  std::size_t dist_files = 0;
  std::size_t screen_files = 0;
  std::size_t route_pages = 0;  // keys that alias the client document
};

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A static map from key to Brotli-compressed bytes, looked up by exact key.
// Entries must be sorted by key (the generator emits them that way).
class AssetTable {
 public:
  AssetTable(std::span<const AssetEntry> entries, std::span<const unsigned char> blob,
             AssetStats stats)
      : entries_(entries), blob_(blob), stats_(stats) {}

  // nullptr when there is no such key; the key must match byte for byte.
  const AssetEntry* find(std::string_view key) const;

  // Throws AssetError when the stored bytes do not decompress to the
  // recorded size (a corrupt build, never a request error).
  std::string decompress(const AssetEntry& entry) const;

  std::span<const AssetEntry> entries() const { return entries_; }
  const AssetStats& stats() const { return stats_; }

 private:
  std::span<const AssetEntry> entries_;
  std::span<const unsigned char> blob_;
  AssetStats stats_;
};

// The table compiled into this executable from the built client.
const AssetTable& embedded_assets();

}  // namespace matwise
