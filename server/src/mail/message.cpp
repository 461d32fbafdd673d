#include "mail/message.hpp"

#include <sodium.h>

#include <ctime>
#include <stdexcept>

#include "auth/crypto.hpp"

namespace matwise::mail {
namespace {

// Header values never carry line breaks, whatever reached them.
std::string one_line(std::string s) {
  for (auto& c : s) {
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  return s;
}

std::string base64(const std::string& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();
  return out;
}

std::string encoded_word(const std::string& text) {
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) return text;
  return "=?UTF-8?B?" + base64(text) + "?=";
}

std::string rfc5322_date() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  return buf;
}

// Bare LF or CR become CRLF, as SMTP requires.
std::string crlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 40);
  for (char c : text) {
    if (c == '\n') out += "\r\n";
    else if (c != '\r') out += c;
  }
  return out;
}

// HTML from templates may hold lines longer than the 998 octets SMTP allows;
// base64 in 76-column lines is always within bounds.
std::string base64_lines(const std::string& bytes) {
  const auto encoded = base64(bytes);
  std::string out;
  for (std::size_t i = 0; i < encoded.size(); i += 76) out += encoded.substr(i, 76) + "\r\n";
  return out;
}

std::string random_boundary() { return "=_matwise_" + auth::random_hex(12); }

}  // namespace

std::string envelope_address(const std::string& address) {
  const auto line = one_line(address);
  const auto open = line.find('<');
  const auto close = line.find('>', open);
  if (open != std::string::npos && close != std::string::npos) return line.substr(open, close - open + 1);
  return "<" + line + ">";
}

std::string render(const Mail& mail, const std::string& from) {
  std::string out;
  out += "From: " + one_line(from) + "\r\n";
  out += "To: " + one_line(mail.to) + "\r\n";
  out += "Subject: " + encoded_word(one_line(mail.subject)) + "\r\n";
  out += "Date: " + rfc5322_date() + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  // libcurl doubles leading dots on the wire itself.
  if (mail.html.empty()) {
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    out += crlf(mail.body);
    return out;
  }
  const auto boundary = random_boundary();
  out += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n";
  out += "--" + boundary + "\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
  out += crlf(mail.body) + "\r\n";
  out += "--" + boundary + "\r\n";
  out += "Content-Type: text/html; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: base64\r\n\r\n";
  out += base64_lines(mail.html);
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace matwise::mail
