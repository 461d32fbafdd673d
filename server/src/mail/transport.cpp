#include "mail/transport.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "auth/crypto.hpp"
#include "db/time.hpp"

namespace matwise::mail {
namespace {

// "smtp://user:pass@host:587" carries credentials as surely as MATWISE_SMTP_USER.
bool url_has_userinfo(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  const auto authority = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
  return authority.find('@') != std::string_view::npos;
}

class FileTransport : public Transport {
 public:
  FileTransport(std::filesystem::path dir, std::string from) : dir_(std::move(dir)), from_(std::move(from)) {}

  std::string deliver(const Mail& mail) override {
    std::filesystem::create_directories(dir_);
    ::chmod(dir_.c_str(), 0700);
    // Time first so a listing is in sending order; the random part keeps names unique across instances.
    auto stamp = db::now_utc();
    for (auto& c : stamp) {
      if (c == ':') c = '-';
    }
    // Within one millisecond the sequence keeps the order of sending.
    char sequence[12];
    std::snprintf(sequence, sizeof sequence, "%08llu", static_cast<unsigned long long>(++sent_));
    const auto file = dir_ / (stamp + "-" + sequence + "-" + auth::random_hex(4) + ".eml");
    const auto content = render(mail, from_);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + file.string() + ": " + std::strerror(errno));
    const bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    const int write_errno = errno;
    ::close(fd);
    if (!ok) {
      std::filesystem::remove(file);
      throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(write_errno));
    }
    return file.string();
  }

 private:
  std::filesystem::path dir_;
  std::string from_;
  std::atomic<unsigned long long> sent_{0};
};

class SmtpTransport : public Transport {
 public:
  explicit SmtpTransport(const config::Settings& s)
      : url_(s.smtp_url),
        from_(s.smtp_from),
        user_(s.smtp_user),
        password_(s.smtp_password),
        use_ssl_(smtp_use_ssl(s.smtp_url, !s.smtp_user.empty(), s.smtp_allow_plaintext)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

  std::string deliver(const Mail& mail) override {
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
    const auto rcpt = envelope_address(mail.to);
    curl_slist* recipients = curl_slist_append(nullptr, rcpt.c_str());
    const auto envelope_from = envelope_address(from_);
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, envelope_from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    if (!user_.empty()) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_USE_SSL, use_ssl_);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const auto rc = curl_easy_perform(curl);
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    // The error buffer could quote the relay's reply, which may name the
    // recipient: only libcurl's fixed text and the reply code are kept.
    if (rc != CURLE_OK) {
      throw std::runtime_error(std::string("SMTP: ") + curl_easy_strerror(rc) +
                               (reply ? " (reply " + std::to_string(reply) + ")" : ""));
    }
    return "SMTP relay";
  }

 private:
  std::string url_, from_, user_, password_;
  long use_ssl_;
};

}  // namespace

long smtp_use_ssl(std::string_view url, bool has_user, bool allow_plaintext) {
  if (url.starts_with("smtps://")) return CURLUSESSL_ALL;
  const bool credentials = has_user || url_has_userinfo(url);
  return credentials && !allow_plaintext ? CURLUSESSL_ALL : CURLUSESSL_TRY;
}

std::unique_ptr<Transport> make_transport(const config::Settings& settings) {
  if (!settings.smtp_url.empty()) return std::make_unique<SmtpTransport>(settings);
  return std::make_unique<FileTransport>(settings.data_dir / "mail", settings.smtp_from);
}

}  // namespace matwise::mail
