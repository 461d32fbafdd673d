#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "util/change.hpp"

// The academy_addresses table: the places an academy trains at, exactly one
// of them primary.
namespace matwise::addresses {

struct Address {
  std::int64_t id = 0;
  std::int64_t academy_id = 0;
  std::string name;
  std::string place_id;
  std::optional<std::string> description;
  bool is_primary = false;
  std::string formatted_address;
  double latitude = 0;
  double longitude = 0;
  std::string street_number;
  std::string street_name;
  std::string city;
  std::string postal_code;
  std::string country;
  std::string country_code;
  std::string created_at;
  std::string updated_at;
};

// What a form writes. On creation name and place_id are required and the
// rest defaults to empty; on update absent members are kept.
struct AddressFields {
  std::optional<std::string> name;
  std::optional<std::string> place_id;
  util::Change<std::string> description;
  std::optional<bool> is_primary;
  std::optional<std::string> formatted_address;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<std::string> street_number;
  std::optional<std::string> street_name;
  std::optional<std::string> city;
  std::optional<std::string> postal_code;
  std::optional<std::string> country;
  std::optional<std::string> country_code;
};

// The academy's addresses, oldest first.
std::vector<Address> list(db::Connection& c, std::int64_t academy_id);
// The addresses of several academies in one query, oldest first.
std::vector<Address> list_for(db::Connection& c, const std::vector<std::int64_t>& academy_ids);
// Within its academy only: another academy's address is not found.
std::optional<Address> find(db::Connection& c, std::int64_t academy_id, std::int64_t id);

// The primary flag is written as given; callers keep exactly one primary
// (see make_primary) in the same transaction.
std::int64_t insert(db::Connection& c, std::int64_t academy_id, const AddressFields& fields);
void update(db::Connection& c, std::int64_t academy_id, std::int64_t id, const AddressFields& fields);
void remove(db::Connection& c, std::int64_t academy_id, std::int64_t id);

// Makes this address the only primary of its academy.
void make_primary(db::Connection& c, std::int64_t academy_id, std::int64_t id);
// The oldest address of the academy, if any.
std::optional<std::int64_t> oldest(db::Connection& c, std::int64_t academy_id);

}  // namespace matwise::addresses
