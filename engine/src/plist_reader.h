#pragma once
// Reads the top dictionary of an XML property list: every key with its value's text (true and
// false as "1" and "0"; a nested dictionary or array as ""). Nothing for text that is not
// well-formed XML or has no dictionary. Ours, so that every platform reads particle files
// with the same few lines and no XML library to bring along.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng::plist {

std::optional<std::map<std::string, std::string>> readDict(std::string_view xml);

}  // namespace eng::plist
