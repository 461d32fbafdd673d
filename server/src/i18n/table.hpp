#pragma once
// Internal to i18n/: the message table is written in several files, one per
// domain, and merged by messages.cpp.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/messages.hpp"

namespace matwise::i18n::detail {

// Texts in the order of kLanguages: fr, en, es, de, it, ja, nl, pt-PT, pt-BR.
using Row = std::array<std::string_view, kLanguages.size()>;
using Entries = std::vector<std::pair<std::string_view, Row>>;

// Accounts, sign-in, second factor, e-mail verification and their mails.
const Entries& account_messages();

}  // namespace matwise::i18n::detail
