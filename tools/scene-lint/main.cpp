// scene_lint FILE...: see CMakeLists.txt.
#include "BuiltInContent.hpp"
#include "DocumentFile.hpp"
#include "SceneLinter.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using Json = scenetools::SceneLinter::Json;

enum class Kind { Scene, Element };

// Ordered by severity, so std::max can raise the exit status and a milder outcome never lowers it.
constexpr int CLEAN = 0;
constexpr int FINDINGS = 1;
constexpr int UNREADABLE = 2;

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The extension settles the kind whatever the content says; keys are consulted only for other
// names. A document with keys of both kinds, or of neither, counts as a scene: one holding
// "caption" and "stage" sets both flags and so yields Kind::Scene.
Kind kindOf(const std::string& path, const Json& document) {
    if (endsWith(path, ".cutsceneelement")) {
        return Kind::Element;
    }
    if (endsWith(path, ".cutscene")) {
        return Kind::Scene;
    }
    const bool elementKeys =
        document.is_object() &&
        (document.contains("states") || document.contains("caption") || document.contains("nametagName"));
    const bool sceneKeys =
        document.is_object() && (document.contains("script") || document.contains("stage") ||
                                 document.contains("actors") || document.contains("backdrops"));
    return elementKeys && !sceneKeys ? Kind::Element : Kind::Scene;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: scene_lint FILE...\n"
                     "Checks scene (.cutscene) and element (.cutsceneelement) definition documents.\n");
        return UNREADABLE;
    }
    struct Document {
        std::string path;
        std::optional<Json> json;
        Kind kind = Kind::Scene;
    };
    std::vector<Document> documents;
    int status = CLEAN;
    // A copy, because auto drops the const reference; names from the command line can then be
    // added without touching the shared built-in set.
    auto elements = scenetools::BuiltInContent::elementNames();
    // The files are read and classified before the first one is linted, so a scene may name an
    // element whose file comes later in the arguments.
    for (int index = 1; index < argc; ++index) {
        Document document;
        document.path = argv[index];
        std::string error;
        const std::optional<std::string> text = scenetools::DocumentFile::read(document.path, error);
        if (!text) {
            std::printf("%s: cannot be read: %s\n", document.path.c_str(), error.c_str());
            // Already the highest value, so it is assigned outright; the remaining files are still
            // read and linted.
            status = UNREADABLE;
            continue;
        }
        document.json = scenetools::DocumentFile::parse(*text, error);
        if (!document.json) {
            std::printf("%s: %s\n", document.path.c_str(), error.c_str());
            // Text that was read but does not parse counts as a finding, so it exits 1 unless
            // another file raises the status to 2.
            status = std::max(status, FINDINGS);
            continue;
        }
        document.kind = kindOf(document.path, *document.json);
        if (document.kind == Kind::Element) {
            // documentName gives the file the same name a built-in element at that path would
            // have.
            elements.insert(scenetools::BuiltInContent::documentName(document.path));
        }
        documents.push_back(std::move(document));
    }
    const scenetools::SceneLinter linter(scenetools::BuiltInContent::imageNames(),
                                         scenetools::BuiltInContent::soundNames(), elements);
    for (const Document& document : documents) {
        const std::vector<std::string> findings = document.kind == Kind::Element
                                                      ? linter.lintElement(*document.json)
                                                      : linter.lintScene(*document.json);
        for (const std::string& finding : findings) {
            std::printf("%s: %s\n", document.path.c_str(), finding.c_str());
        }
        if (!findings.empty()) {
            status = std::max(status, FINDINGS);
        }
    }
    return status;
}
