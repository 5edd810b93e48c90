#pragma once
// Runs a piece of a test as another, unprivileged user, so that the system's permission checks apply: a process of
// the super-user passes every one of them (it may open a 0444 file for writing, and give a file to anyone). The
// piece runs in a forked child that drops to the user "nobody"'s ids (65534) with setresgid and setresuid; the child
// answers with its exit status and ends at once (_exit), running nothing of the parent's clean-up. Where the test
// does not run as the super-user, or the ids cannot be dropped, there is no other user to be: the caller skips
// with the reason given.
#include <functional>
#include <string>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace other_user {

constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;

// Exit status of a child that could not drop its ids.
constexpr int kNotDropped = 125;

// Drops this process (every thread of it) to the other user's ids for good; false where that cannot be done.
inline bool DropToOtherUser()
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kGroup, kGroup, kGroup) == 0 &&
           ::setresuid(kUser, kUser, kUser) == 0 && ::geteuid() == kUser;
}

// Runs piece as the other user; its result (0 to 124, -1 when it crashed) in *result. False, with the reason in *skip, where that
// cannot be done.
inline bool RunAsOtherUser(const std::function<int()> &piece, int *result, std::string *skip)
{
    if (::geteuid() != 0) {
        *skip = "the test does not run as the super-user: no other user's ids to take";
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        *skip = "fork failed";
        return false;
    }
    if (child == 0) {
        if (!DropToOtherUser())
            ::_exit(kNotDropped);
        const int code = piece();
        ::_exit(code < 0 || code >= kNotDropped ? kNotDropped - 1 : code);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (!WIFEXITED(status)) {
        *result = -1; // a crash of the piece is the test's failure, no reason to skip
        return true;
    }
    if (WEXITSTATUS(status) == kNotDropped) {
        *skip = "the machine does not let the test take another user's ids (setresuid)";
        return false;
    }
    *result = WEXITSTATUS(status);
    return true;
}

} // namespace other_user
