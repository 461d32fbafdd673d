/*
 * Builds an `AssetTable` over an in-memory blob. Each file is Brotli-compressed at quality 5 and
 * appended, and its entry records the offset, compressed size and original size. Entries take
 * their keys from `keys_`, so the object must outlive every table it returns.
 */
#pragma once

// A small asset table built in memory, shaped like the embedded one.

#include <brotli/encode.h>

#include <map>
#include <string>
#include <vector>

#include "core/asset_table.hpp"

namespace matwise::testing {

class FixtureTable {
 public:
  explicit FixtureTable(const std::map<std::string, std::string>& files) {
    for (const auto& [key, content] : files) {
      std::size_t size = BrotliEncoderMaxCompressedSize(content.size()) + 16;
      std::string packed(size, '\0');
      BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                            reinterpret_cast<const std::uint8_t*>(content.data()), &size,
                            reinterpret_cast<std::uint8_t*>(packed.data()));
      keys_.push_back(key);
      entries_.push_back({{}, static_cast<std::uint32_t>(blob_.size()), static_cast<std::uint32_t>(size),
                          static_cast<std::uint32_t>(content.size())});
      blob_.append(packed, 0, size);
    }
    // Keys are attached only after all pushes, because `keys_` may reallocate while it grows and
    // move the strings any earlier view would point at.
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].key = keys_[i];
  }

  AssetTable table() const {
    return AssetTable(entries_, {reinterpret_cast<const unsigned char*>(blob_.data()), blob_.size()}, {});
  }

 private:
  std::vector<std::string> keys_;  // stable storage for the entries' views
  std::vector<AssetEntry> entries_;
  std::string blob_;
};

}  // namespace matwise::testing
