/*
 * Supports accounts made by the operator. It holds a strength rule for administrator passwords and
 * a generator whose result is checked against that rule before it is returned. It also creates
 * accounts that store an Argon2 hash and start out verified.
 */
#include "auth/accounts.hpp"

#include <sodium.h>

#include <cctype>

#include "auth/crypto.hpp"

namespace matwise::auth::accounts {

std::optional<std::string> admin_password_problem(std::string_view p) {
  if (p.size() < 12) return "the password must be at least 12 characters long";
  if (p.size() > 128) return "the password must be at most 128 characters long";
  bool upper = false, lower = false, digit = false, sign = false;
  // Reading as unsigned char keeps the <cctype> calls defined for bytes above 127; any
  // non-alphanumeric byte, a space included, counts as a sign.
  for (unsigned char c : p) {
    upper |= std::isupper(c) != 0;
    lower |= std::islower(c) != 0;
    digit |= std::isdigit(c) != 0;
    sign |= !std::isalnum(c);
  }
  if (!upper || !lower || !digit || !sign) {
    return "the password needs a capital letter, a small letter, a digit and a sign";
  }
  return std::nullopt;
}

std::string generate_password() {
  // No look-alike characters, since people copy these from a terminal.
  static constexpr std::string_view alphabet = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  // Four groups of four characters plus three hyphens give 19 characters, and the hyphens supply
  // the sign. A draw that lacks a capital, a small letter or a digit is thrown away and drawn
  // again.
  while (true) {
    std::string out;
    for (int group = 0; group < 4; ++group) {
      if (group) out += '-';
      for (int i = 0; i < 4; ++i) out += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    }
    if (!admin_password_problem(out)) return out;
  }
}

std::int64_t create_verified(db::Connection& c, users::NewUser user, std::string_view password) {
  // The stored address is the normalised form, not the one given.
  user.email = users::normalize_email(user.email);
  user.password_hash = hash_password(password);
  user.verified = true;
  return users::insert(c, user);
}

}  // namespace matwise::auth::accounts
