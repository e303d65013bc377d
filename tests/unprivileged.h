// Runs part of a test under an unprivileged user, so that file permissions hold also when
// the tests run as root.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zelu::test {

// The user id taken when the tests run as root: nobody.
inline constexpr unsigned kUnprivilegedId = 65534;

// Runs body in a child process, as kUnprivilegedId when the tests run as root, and returns
// what it returned (a line saying so when the child failed); nothing when the child could
// not drop its privileges.
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body);

}  // namespace zelu::test
