// The accounts of the password database, and running a program as one of
// them: a child process that has given up every right of its parent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace canvora::platform {

struct UserAccount {
    std::string name;
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
    std::string home;
};

std::uint32_t EffectiveUserId();
bool IsSuperUser();

// Every entry of the password database, in its order.
std::vector<UserAccount> ListUserAccounts();

// Runs program with arguments and exactly the environment given ("NAME=value")
// in a child that has dropped to the account's user and group (no other
// groups) and starts in the account's home (or "/"), and waits for it. Its
// exit status, or -1 when it could not start, could not drop its rights, or
// ended by a signal.
int RunAsUser(const UserAccount& account, const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment);

}  // namespace canvora::platform
