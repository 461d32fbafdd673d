// Build-time generator: packs client/dist into a Brotli blob plus a sorted key
// table, and adds the route-page keys derived from client/app as aliases of
// the client document. Run by the build; prints what it packed.
//
//   matwise_embed --dist DIR --app DIR --out-cpp FILE --out-blob FILE

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <brotli/encode.h>

#include "core/route_keys.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path dist, app, out_cpp, out_blob;
};

struct Blob {
  std::uint32_t offset, compressed_size, size;
};

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "matwise_embed: " << message << "\n";
  std::exit(1);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string compress(const std::string& data) {
  std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
  if (size == 0) size = data.size() + 1024;
  std::string out(size, '\0');
  // Highest quality: it runs once per build and the blob ships in every copy.
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             data.size(), reinterpret_cast<const std::uint8_t*>(data.data()),
                             &size, reinterpret_cast<std::uint8_t*>(out.data()))) {
    fail("Brotli compression failed");
  }
  out.resize(size);
  return out;
}

std::string escape_cpp(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string generic_relative(const fs::path& file, const fs::path& root) {
  return fs::relative(file, root).generic_string();
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--dist") o.dist = argv[i + 1];
    else if (flag == "--app") o.app = argv[i + 1];
    else if (flag == "--out-cpp") o.out_cpp = argv[i + 1];
    else if (flag == "--out-blob") o.out_blob = argv[i + 1];
    else fail("unknown option " + flag);
  }
  if (o.dist.empty() || o.out_cpp.empty() || o.out_blob.empty()) {
    fail("usage: matwise_embed --dist DIR --app DIR --out-cpp FILE --out-blob FILE");
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options opt = parse(argc, argv);
  if (!fs::is_regular_file(opt.dist / "index.html")) {
    fail((opt.dist / "index.html").string() +
         " is missing: build the client first (cd client && npm run build)");
  }

  // key -> file contents; std::map keeps the keys sorted for binary search.
  std::map<std::string, std::string> files;
  for (const auto& item : fs::recursive_directory_iterator(opt.dist)) {
    if (!item.is_regular_file()) continue;
    files["/" + generic_relative(item.path(), opt.dist)] = read_file(item.path());
  }
  const std::size_t dist_files = files.size();

  std::size_t screens = 0;
  std::set<std::string> route_keys;
  std::map<std::string, std::string> aliases;  // key -> the screen it came from
  if (!opt.app.empty() && fs::is_directory(opt.app)) {
    std::vector<fs::path> sources;
    for (const auto& item : fs::recursive_directory_iterator(opt.app)) {
      if (item.is_regular_file()) sources.push_back(item.path());
    }
    std::sort(sources.begin(), sources.end());
    for (const auto& source : sources) {
      const auto route = matwise::screen_route(generic_relative(source, opt.app));
      if (!route) continue;
      ++screens;
      for (const auto& key : matwise::route_page_keys(*route)) {
        route_keys.insert(key);
        // A real file of the build wins ("/index.html" is the document itself).
        if (!files.count(key)) aliases.emplace(key, *route);
      }
    }
  } else {
    std::cerr << "matwise_embed: warning: no route tree at " << opt.app.string()
              << "; only the built files are embedded\n";
  }

  // Identical contents are stored once; route pages share the document's copy.
  std::string blob;
  std::unordered_map<std::string, Blob> stored;
  std::map<std::string, Blob> table;
  auto store = [&](const std::string& content) {
    auto it = stored.find(content);
    if (it != stored.end()) return it->second;
    const std::string packed = compress(content);
    if (blob.size() + packed.size() > UINT32_MAX) fail("embedded assets exceed 4 GiB");
    Blob b{static_cast<std::uint32_t>(blob.size()), static_cast<std::uint32_t>(packed.size()),
           static_cast<std::uint32_t>(content.size())};
    blob += packed;
    stored.emplace(content, b);
    return b;
  };
  for (const auto& [key, content] : files) table[key] = store(content);
  const Blob document = table.at("/index.html");
  for (const auto& [key, route] : aliases) table[key] = document;

  {
    std::ofstream out(opt.out_blob, std::ios::binary | std::ios::trunc);
    out.write(blob.data(), static_cast<std::streamsize>(blob.size()));
    if (!out) fail("cannot write " + opt.out_blob.string());
  }

  const std::string blob_path = fs::absolute(opt.out_blob).generic_string();
  std::ostringstream cpp;
  cpp << "// Generated by matwise_embed from the built client; do not edit.\n"
      << "#include <span>\n\n#include \"core/asset_table.hpp\"\n\n"
      << "#if defined(__APPLE__)\n"
      << "#define MATWISE_BLOB_SECTION \".const_data\\n\"\n#define MATWISE_SYM(x) \"_\" #x\n"
      << "#else\n"
      << "#define MATWISE_BLOB_SECTION \".section .rodata\\n\"\n#define MATWISE_SYM(x) #x\n"
      << "#endif\n\n"
      << "// The blob is pulled in by the assembler: a multi-megabyte array\n"
      << "// initialiser would dominate compile time and memory.\n"
      << "__asm__(MATWISE_BLOB_SECTION\n"
      << "        \".balign 16\\n\"\n"
      << "        \".globl \" MATWISE_SYM(matwise_asset_blob) \"\\n\"\n"
      << "        MATWISE_SYM(matwise_asset_blob) \":\\n\"\n"
      << "        \".incbin \\\"" << escape_cpp(blob_path) << "\\\"\\n\"\n"
      << "        \".byte 0\\n\"\n"
      << "        \".text\\n\");\n\n"
      << "extern \"C\" const unsigned char matwise_asset_blob[];\n\n"
      << "namespace matwise {\nnamespace {\n\n"
      << "constexpr AssetEntry kEntries[] = {\n";
  for (const auto& [key, b] : table) {
    cpp << "    {\"" << escape_cpp(key) << "\", " << b.offset << "u, " << b.compressed_size
        << "u, " << b.size << "u},\n";
  }
  cpp << "};\n\n}  // namespace\n\n"
      << "const AssetTable& embedded_assets() {\n"
      << "  static const AssetTable table(kEntries, std::span<const unsigned char>(matwise_asset_blob, "
      << blob.size() << "u),\n"
      << "                                AssetStats{" << dist_files << ", " << screens << ", "
      << route_keys.size() << "});\n"
      << "  return table;\n}\n\n}  // namespace matwise\n";
  {
    std::ofstream out(opt.out_cpp, std::ios::trunc);
    out << cpp.str();
    if (!out) fail("cannot write " + opt.out_cpp.string());
  }

  std::size_t raw = 0;
  for (const auto& [key, content] : files) raw += content.size();
  std::cout << "matwise_embed: " << dist_files << " built files, " << screens << " screens -> "
            << route_keys.size() << " route pages (" << aliases.size() << " aliases), " << table.size() << " keys; " << raw
            << " bytes stored as " << blob.size() << " compressed\n";
  return 0;
}
