/*
 * Looks up and unpacks entries of the embedded asset table. find binary-searches the key-sorted
 * entries for an exact key. decompress checks that an entry's bytes lie inside the blob, then
 * Brotli-decodes them into a buffer of the recorded size.
 */
#include "core/asset_table.hpp"

#include <algorithm>

#include <brotli/decode.h>

namespace matwise {

const AssetEntry* AssetTable::find(std::string_view key) const {
  // lower_bound is only correct because entries are sorted by key; it gives the first entry not
  // less than key.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const AssetEntry& e, std::string_view k) { return e.key < k; });
  if (it == entries_.end() || it->key != key) return nullptr;
  return &*it;
}

std::string AssetTable::decompress(const AssetEntry& entry) const {
  // Widening to size_t keeps offset plus compressed_size from wrapping in 32 bits.
  if (std::size_t{entry.offset} + entry.compressed_size > blob_.size()) {
    throw AssetError("asset " + std::string(entry.key) + " lies outside the embedded blob");
  }
  std::string out(entry.size, '\0');
  std::size_t decoded = out.size();
  const auto result = BrotliDecoderDecompress(
      entry.compressed_size, blob_.data() + entry.offset, &decoded,
      reinterpret_cast<std::uint8_t*>(out.data()));
  // Decoding must fill exactly the recorded size; a short result would otherwise leave trailing
  // zero bytes.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) {
    throw AssetError("asset " + std::string(entry.key) + " does not decompress");
  }
  return out;
}

}  // namespace matwise
