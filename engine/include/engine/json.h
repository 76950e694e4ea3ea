#pragma once
// JSON text for the dumps the runner and the game write about themselves.
#include <string>
#include <string_view>

namespace eng::json {
// A JSON string literal of `s`: quotes, backslashes and control characters escaped, every other
// byte as it is.
std::string quote(std::string_view s);
}  // namespace eng::json
