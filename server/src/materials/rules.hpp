#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of materials and tags, apart from storage and HTTP.
namespace matwise::materials {

// A tag's identifier from its label: lower-case ASCII letters and digits in
// words joined by single hyphens, accents of Latin letters dropped and every
// other character left out ("Demi-Garde Évolutive !" -> "demi-garde-evolutive").
// Empty when the label has no such character (a label in another script).
std::string slug_of(std::string_view label);
// What slug_of can answer, not empty, at most 60 characters.
bool valid_slug(std::string_view name);

// A tag colour: "#RRGGBB" (answered upper-case), or nothing for an empty
// text; a colour of another form is refused (nullopt in `ok`).
struct Colour {
  bool ok = false;
  std::optional<std::string> value;
};
Colour read_colour(std::string_view text);

// A link as stored: nothing for an empty text; "https://" in front of a link
// without a scheme; refused (ok false) unless it is an http(s) address.
struct Link {
  bool ok = false;
  std::optional<std::string> value;
};
Link web_link(std::string_view text);
// A web link whose host is one of `hosts` (compared without case), stored
// with https and the rest of the link as given.
Link video_link(std::string_view text, const std::vector<std::string>& hosts);

// "video" with a video link, "link" with a web link, else "text".
std::string content_type_of(const std::optional<std::string>& video, const std::optional<std::string>& web);

}  // namespace matwise::materials
