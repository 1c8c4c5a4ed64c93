// Tests of what a user without privileges may do, also when the tests run as
// root (root may write any file and folder).
#pragma once

#include <functional>

namespace canvora::platform::testing {

// work's answer as the user "nobody": in a child process that gives up root
// first when the tests run as root, else right here. False when the child
// cannot give up root or ends without an answer.
bool AsOrdinaryUser(const std::function<bool()>& work);

}  // namespace canvora::platform::testing
