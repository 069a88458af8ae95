// content_lint [--list KIND]: see CMakeLists.txt.
#include "CatalogueLint.hpp"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// A successful listing ends with CLEAN whatever the catalogue holds, because the checks do not run
// on that path.
constexpr int CLEAN = 0;
constexpr int FINDINGS = 1;
constexpr int BAD_USAGE = 2;

// Serves both a wrong command line and an unknown kind, and hands back the exit status so that
// callers can return it directly.
int usage() {
    std::string kinds;
    for (const std::string_view kind : contentlint::CatalogueLint::kinds()) {
        // The separator goes before each kind except the first, so kinds "a" and "b" give "a|b".
        kinds += (kinds.empty() ? "" : "|") + std::string(kind);
    }
    std::fprintf(stderr,
                 "usage: content_lint [--list %s]\n"
                 "Loads the game's whole content catalogue and checks that every name a scene, element,\n"
                 "story, level or reward document refers to is registered; prints one line per finding\n"
                 "and exits 1 when there is any. --list prints the registered names of one kind, sorted.\n",
                 kinds.c_str());
    return BAD_USAGE;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<std::string_view> listed;
    // "--list" without a kind has an argc of 2, so it falls through to the usage text.
    if (argc == 3 && std::string_view(argv[1]) == "--list") {
        listed = argv[2];
    } else if (argc != 1) {
        return usage();
    }
    // Both the listing and the checks read what is registered, so loading comes before either.
    contentlint::CatalogueLint::loadCatalogue();
    if (listed) {
        const auto names = contentlint::CatalogueLint::registeredNames(*listed);
        if (!names) {
            return usage();
        }
        for (const std::string& name : *names) {
            std::printf("%s\n", name.c_str());
        }
        return CLEAN;
    }
    const auto findings = contentlint::CatalogueLint::check();
    for (const std::string& finding : findings) {
        std::printf("%s\n", finding.c_str());
    }
    return findings.empty() ? CLEAN : FINDINGS;
}
