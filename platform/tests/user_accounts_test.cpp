/*
 * Checks that the account list holds the user running the test, and that RunAsUser gives a child
 * the right ids, environment, folder and exit status. The second test is skipped without root.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/user_accounts.h"

using namespace canvora::platform;

TEST(UserAccounts, TheDatabaseListsTheRunningUser) {
    const auto accounts = ListUserAccounts();
    EXPECT_TRUE(std::any_of(accounts.begin(), accounts.end(),
                            [](const UserAccount& a) { return a.uid == EffectiveUserId(); }));
}

TEST(UserAccounts, AChildRunsWithTheAccountsIdsOnlyAndTheGivenEnvironment) {
    if (!IsSuperUser()) GTEST_SKIP() << "dropping to another user needs root";
    const UserAccount nobody{"nobody", 65534, 65534, "/"};
    const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "MARK=1"};
    // The shell checks from inside the child. id -G must print one group only, so none of the
    // parent's groups remain, and HOME is empty because the given environment does not name it.
    const std::string checks =
        "test \"$(id -u)\" = 65534 && test \"$(id -g)\" = 65534 && test \"$(id -G)\" = 65534 && "
        "test \"$MARK\" = 1 && test -z \"$HOME\" && test \"$(pwd)\" = /";
    EXPECT_EQ(RunAsUser(nobody, "/bin/sh", {"-c", checks}, environment), 0);
    EXPECT_EQ(RunAsUser(nobody, "/bin/sh", {"-c", "exit 3"}, environment), 3);
    // A program that cannot be executed gives -1, unlike the status 3 above, which is the
    // program's own.
    EXPECT_EQ(RunAsUser(nobody, "/nonexistent/program", {}, environment), -1);
}
