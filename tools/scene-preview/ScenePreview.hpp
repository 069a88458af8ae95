// Plays one scene headless on a fixed clock and writes a picture at each asked time.
#pragma once

#include "PreviewOptions.hpp"

#include <memory>
#include <optional>
#include <string>

namespace core::cutscene {
class Cutscene;
}

namespace scenetools {

class ScenePreview {
public:
    // Frames come 60 a second; the last one before a picture is shortened to land on its time.
    static constexpr double FRAME_MS = 1000.0 / 60;

    static constexpr int OK = 0;
    static constexpr int CANT_WRITE = 1;
    static constexpr int BAD_INPUT = 2;
    static constexpr int DID_NOT_END = 3;

    explicit ScenePreview(PreviewOptions options);

    // Answers the exit status; a reason for failing goes to the standard error stream on one line.
    int run();

private:
    // The registered name to play: the option itself, or the document file registered under its name.
    std::optional<std::string> sceneToPlay(std::string& error) const;
    // One frame `ms` after the last, with a tap when the script waits for one and nothing is typing.
    void frame(core::cutscene::Cutscene& player, double ms);
    // Frames until `until` ms after the start; `elapsed` is where the scene is now.
    void playTo(core::cutscene::Cutscene& player, double& elapsed, double until);
    // PREFIX-<label>.png of the stage as it is; answers the exit status.
    int writePicture(const std::string& label);

    PreviewOptions _options;
    struct Runtime;
    std::shared_ptr<Runtime> _runtime;
};

} // namespace scenetools
