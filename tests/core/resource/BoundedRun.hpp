#pragma once

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace resource_test {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

// How an attack went in a process of its own: whether it ran to its end, and how much memory it
// took above what the process held when it began.
struct BoundedRunResult {
    bool finished = false;
    long growthMegabytes = -1;
};

// Runs the attack in a child process whose address space may grow by at most `limitMegabytes`
// (not under AddressSanitizer, which reserves its shadow memory up front), so that an attack that
// would take gigabytes fails there instead of taking the machine down.
inline BoundedRunResult runBounded(const std::function<void()>& attack, long limitMegabytes) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (!SANITIZED) {
            long pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                                 static_cast<rlim_t>(limitMegabytes) * 1024 * 1024;
            const rlimit bound{limit, limit};
            ::setrlimit(RLIMIT_AS, &bound);
        }
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        attack();
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        const long growth = (after.ru_maxrss - before.ru_maxrss) / 1024;
        [[maybe_unused]] const auto written = ::write(channel[1], &growth, sizeof growth);
        ::_exit(0);
    }
    ::close(channel[1]);
    BoundedRunResult result;
    long growth = -1;
    if (::read(channel[0], &growth, sizeof growth) == sizeof growth) {
        result.growthMegabytes = growth;
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0 && growth >= 0;
    return result;
}

} // namespace resource_test
