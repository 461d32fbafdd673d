/*
 * Creates the fixed set of demo user accounts with fresh random passwords and writes their logins
 * to a private file in the data directory. The whole set is made in one transaction, started only
 * when the first account is absent. The sheet is written before that transaction ends, so the
 * accounts are kept only if their passwords were saved. The account marked for two-factor sign-in
 * is enrolled with a new secret using the context's MFA key.
 */
#include "app/demo_accounts.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <sstream>

#include "auth/accounts.hpp"
#include "auth/mfa.hpp"
#include "db/time.hpp"
#include "users/store.hpp"

namespace matwise::app {
namespace {

// One demo login: what labels it in the sheet, is_admin sets administrator rights, and
// second_factor enrols it in two-factor sign-in.
struct DemoAccount {
  const char* email;
  const char* first_name;
  const char* last_name;
  const char* what;
  const char* birthday;
  const char* gender;
  const char* belt;
  const char* phone;
  const char* category;
  bool is_admin;
  bool second_factor;
};

// Academies and roles in them arrive with the academy data; until then the
// owner and the professor are plain accounts.
constexpr DemoAccount kAccounts[] = {
    {"admin@matwise.example", "Claire", "Lefèvre", "administrator", "1984-03-09", "female", "Brown",
     "+33 6 12 48 90 31", "student", true, false},
    {"owner@matwise.example", "Julien", "Moreau", "academy owner", "1979-11-22", "male", "Black2",
     "+33 6 71 20 55 14", "professor", false, false},
    {"professor@matwise.example", "Sophie", "Girard", "professor", "1988-06-17", "female", "Black",
     "+33 6 33 81 02 67", "professor", false, false},
    {"student@matwise.example", "Camille", "Dubois", "student", "1999-01-30", "male", "Blue",
     "+33 7 45 19 63 08", "student", false, false},
    {"mfa@matwise.example", "Lucas", "Bernard", "student with two-factor sign-in", "1995-09-04", "male",
     "Purple", "+33 6 58 02 77 41", "student", false, true},
};

void write_private(const std::filesystem::path& file, const std::string& text) {
  // The 0600 given with O_CREAT applies only to a newly created file and is reduced by the umask,
  // while O_TRUNC empties an older sheet.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + file.string());
  // A short write counts as failure, and the descriptor is closed before throwing. fchmod forces
  // 0600 on an existing file too.
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::fchmod(fd, 0600);
  ::close(fd);
  if (!ok) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void seed_demo_accounts(const config::Settings& settings, db::Database& db, const auth::Context& ctx) {
  std::ostringstream sheet;
  const auto file = settings.data_dir / "demo-accounts.txt";
  const bool created = db.transaction([&](db::Connection& c) {
    // The first account stands for the whole set: if it exists, nothing is created, even when
    // others are missing.
    if (users::find_by_email(c, kAccounts[0].email)) return false;
    // The header carries the first ten characters of the current UTC timestamp.
    sheet << "Matwise demo accounts (created " << db::now_utc().substr(0, 10)
          << "; shown once, keep this file private)\n\n";
    for (const auto& a : kAccounts) {
      // A new password for each account, recorded in plain text in the sheet.
      const auto password = auth::accounts::generate_password();
      users::NewUser user;
      user.email = a.email;
      user.first_name = a.first_name;
      user.last_name = a.last_name;
      user.profile.birthday = std::optional<std::string>(a.birthday);
      user.profile.gender = std::optional<std::string>(a.gender);
      user.profile.belt_color = std::optional<std::string>(a.belt);
      user.profile.phone_number = std::optional<std::string>(a.phone);
      user.profile.country = std::optional<std::string>("France");
      user.is_admin = a.is_admin;
      user.category = a.category;
      const auto id = auth::accounts::create_verified(c, user, password);
      sheet << "  " << a.what << ": " << a.first_name << " " << a.last_name << "\n"
            << "    e-mail    " << a.email << "\n"
            << "    password  " << password << "\n";
      if (a.second_factor) {
        // The returned secret goes into the sheet so the account can be set up in an authenticator
        // app.
        const auto secret = auth::mfa::enable_with_new_secret(c, id, ctx.mfa_key);
        sheet << "    two-factor secret  " << secret << "  (add it to an authenticator app as a TOTP key)\n";
      }
      sheet << "\n";
    }
    // Before the commit: the passwords live only in this file, so accounts
    // whose sheet could not be written are rolled back and made again next start.
    write_private(file, sheet.str());
    return true;
  });
  // false means the accounts were already there; nothing is logged then.
  if (!created) return;
  spdlog::info("demo accounts created; their logins are in {}", file.string());
}

}  // namespace matwise::app
