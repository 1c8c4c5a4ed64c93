/*
 * Reads the password database and runs programs under another account's ids. RunAsUser prepares
 * its argument lists, forks, and lets the child drop its rights step by step before it executes
 * the program. The child reports a failure of its own through the exit codes 125 and 127, which
 * the parent turns into -1. Changing to another account needs the right to set ids, normally
 * root's.
 */
#include "platform/user_accounts.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace canvora::platform {

std::uint32_t EffectiveUserId() { return ::geteuid(); }

bool IsSuperUser() { return ::geteuid() == 0; }

std::vector<UserAccount> ListUserAccounts() {
    // getpwent walks one process-wide cursor.
    static std::mutex walking;
    // Held until endpwent, so two callers of this function cannot each take half of the entries.
    // It does not cover getpwent calls made elsewhere.
    std::lock_guard<std::mutex> lock(walking);
    std::vector<UserAccount> accounts;
    ::setpwent();
    // The entry lies in storage that the next call may overwrite, so its strings are copied at
    // once; null fields become empty strings.
    while (passwd* entry = ::getpwent())
        accounts.push_back({entry->pw_name ? entry->pw_name : "", entry->pw_uid, entry->pw_gid,
                            entry->pw_dir ? entry->pw_dir : ""});
    ::endpwent();
    return accounts;
}

int RunAsUser(const UserAccount& account, const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment) {
    // Everything the child needs is built before the fork: after it, only
    // calls that are safe in the child of a threaded process are made.
    std::vector<char*> argv, envp;
    // These pointers borrow the caller's strings, which must stay unchanged until the fork. By
    // convention the program's path is also argument 0, and both lists end with a null pointer as
    // execve requires.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    const uid_t uid = account.uid;
    const gid_t gid = account.gid;
    const char* home = account.home.c_str();

    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        constexpr int kCannotDrop = 125;
        // Groups go first and the user last: once the user id is no longer root's, the process may
        // not change its groups. Setting real, effective and saved ids together leaves no old id
        // to return to.
        if (::setgroups(1, &gid) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(kCannotDrop);
        // A dropped process must not be able to take its rights back.
        if (uid != 0 && (::setuid(0) == 0 || ::seteuid(0) == 0)) ::_exit(kCannotDrop);
        if (::getuid() != uid || ::geteuid() != uid || ::getgid() != gid || ::getegid() != gid)
            ::_exit(kCannotDrop);
        // Done after the drop, so the home is entered with the account's own rights; "/" stands in
        // when that fails.
        if (::chdir(home) != 0 && ::chdir("/") != 0) ::_exit(kCannotDrop);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR tries again.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (!WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    // A program that itself exits with 125 or 127 is therefore also reported as -1; other codes
    // pass unchanged, as 3 does.
    return code == 125 || code == 127 ? -1 : code;
}

}  // namespace canvora::platform
