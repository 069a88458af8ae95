// Checks scene and element definition documents for what the player would silently skip or ignore.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace scenetools {

class SceneLinter {
public:
    using Json = nlohmann::ordered_json;
    using Names = std::set<std::string, std::less<>>;

    // The names that count as registered: pictures (with aliases), sounds and element definitions.
    SceneLinter(Names images, Names sounds, Names elements);

    // One message per finding, in document order.
    std::vector<std::string> lintScene(const Json& document) const;
    std::vector<std::string> lintElement(const Json& document) const;

    // The commands a scene script may use: the player's and the dialogue layer's.
    static const std::set<std::string_view>& knownCommands();

private:
    class Report;
    struct SceneKeys;

    void lintStage(const Json& stage, Report& report) const;
    void lintPictureRecord(const Json& record, const std::string& where, bool actor, Report& report) const;
    void lintMarks(const Json& marks, const std::string& where, bool mirrorAllowed, Report& report) const;
    void lintScript(const Json& script, const SceneKeys& keys, Report& report) const;
    void lintLine(const std::vector<std::string_view>& words, const SceneKeys& keys, Report& report) const;
    void lintCaption(const Json& caption, Report& report) const;
    void lintImageName(const Json& record, const std::string& where, Report& report) const;
    void lintSoundName(std::string_view name, Report& report) const;

    Names _images;
    Names _sounds;
    Names _elements;
};

} // namespace scenetools
