#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "academies/store.hpp"
#include "addresses/store.hpp"
#include "http/body_reader.hpp"
#include "sports/store.hpp"

// The Academy record on the wire, both ways.
namespace matwise::academies {

// One academy as a given caller may see it.
struct AcademyView {
  Academy academy;
  std::vector<addresses::Address> addresses;  // oldest first
  std::vector<sports::Sport> sports;          // in the caller's language, in the sports' order
  // The code lets anyone in: only the academy's managers and owner, and
  // administrators, are shown it.
  bool show_join_code = false;
  // Pending and blocked members see the academy's name and nothing else.
  bool name_only = false;
};

nlohmann::json to_json(const AcademyView& view);
nlohmann::json to_json(const std::vector<AcademyView>& views);

// The settings members of a create or update body. With `creating` the name
// is required. The join code, owner, draft flag and fees are never read
// from a body. Links must be http(s) addresses.
AcademyChanges read_academy(http::BodyReader& in, bool creating);

// A draft request: the settings, at least one link, and 1 to 20 addresses
// with exactly one primary.
struct DraftRequest {
  AcademyChanges fields;
  std::vector<addresses::AddressFields> addresses;
};
DraftRequest read_draft(http::BodyReader& in);

}  // namespace matwise::academies
