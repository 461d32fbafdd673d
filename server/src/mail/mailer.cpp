#include "mail/mailer.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <sodium.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "auth/crypto.hpp"
#include "db/time.hpp"

namespace matwise::mail {
namespace {

// Header values never carry line breaks, whatever reached them.
std::string one_line(std::string s) {
  for (auto& c : s) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

std::string encoded_word(const std::string& text) {
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) return text;
  std::string b64(sodium_base64_encoded_len(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  b64.pop_back();
  return "=?UTF-8?B?" + b64 + "?=";
}

// "Matwise <no-reply@example.org>" -> "<no-reply@example.org>" for the envelope.
std::string envelope_address(const std::string& from) {
  const auto open = from.find('<');
  const auto close = from.find('>', open);
  if (open != std::string::npos && close != std::string::npos) return from.substr(open, close - open + 1);
  return "<" + from + ">";
}

std::string rfc5322_date() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  return buf;
}

class FileMailer : public Mailer {
 public:
  FileMailer(std::filesystem::path dir, std::string from) : dir_(std::move(dir)), from_(std::move(from)) {}

  void send(const Mail& mail) override {
    std::filesystem::create_directories(dir_);
    ::chmod(dir_.c_str(), 0700);
    // Time first so a listing is in sending order; the random part keeps names unique across instances.
    auto stamp = db::now_utc();
    for (auto& c : stamp) {
      if (c == ':') c = '-';
    }
    const auto file = dir_ / (stamp + "-" + auth::random_token().substr(0, 8) + ".eml");
    const auto content = render(mail, from_);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write mail file " + file.string());
    const bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(fd);
    if (!ok) throw std::runtime_error("cannot write mail file " + file.string());
    // The body holds one-time links: the log names the message, never its content.
    spdlog::info("mail to {}: \"{}\" written to {}", mail.to, mail.subject, file.string());
  }

 private:
  std::filesystem::path dir_;
  std::string from_;
};

class SmtpMailer : public Mailer {
 public:
  explicit SmtpMailer(const config::Settings& s)
      : url_(s.smtp_url), from_(s.smtp_from), user_(s.smtp_user), password_(s.smtp_password) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

  void send(const Mail& mail) override {
    struct Source {
      std::string data;
      std::size_t pos = 0;
    } source{render(mail, from_), 0};
    auto read = +[](char* buf, std::size_t size, std::size_t n, void* user) -> std::size_t {
      auto* src = static_cast<Source*>(user);
      const auto len = std::min(size * n, src->data.size() - src->pos);
      std::memcpy(buf, src->data.data() + src->pos, len);
      src->pos += len;
      return len;
    };
    CURL* curl = curl_easy_init();
    if (!curl) throw std::runtime_error("libcurl failed to start");
    const auto rcpt = envelope_address(one_line(mail.to));
    curl_slist* recipients = curl_slist_append(nullptr, rcpt.c_str());
    const auto envelope_from = envelope_address(from_);
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, envelope_from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    if (!user_.empty()) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    }
    // smtp:// upgrades with STARTTLS and refuses to send credentials in the clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(user_.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const auto rc = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) throw std::runtime_error(std::string("SMTP send failed: ") + curl_easy_strerror(rc));
    spdlog::info("mail to {}: \"{}\" sent", mail.to, mail.subject);
  }

 private:
  std::string url_, from_, user_, password_;
};

}  // namespace

std::string render(const Mail& mail, const std::string& from) {
  std::string out;
  out += "From: " + one_line(from) + "\r\n";
  out += "To: " + one_line(mail.to) + "\r\n";
  out += "Subject: " + encoded_word(one_line(mail.subject)) + "\r\n";
  out += "Date: " + rfc5322_date() + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
  for (char c : mail.body) {
    if (c == '\n') out += "\r\n";
    else if (c != '\r') out += c;
  }
  // libcurl doubles leading dots on the wire itself.
  return out;
}

std::unique_ptr<Mailer> make_mailer(const config::Settings& settings) {
  if (!settings.smtp_url.empty()) return std::make_unique<SmtpMailer>(settings);
  return std::make_unique<FileMailer>(settings.data_dir / "mail", settings.smtp_from);
}

}  // namespace matwise::mail
