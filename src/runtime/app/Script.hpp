#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::app {

// Input and screenshots at given frames, for end-to-end runs. One command per line:
//
//   <frame> pointer down|up|move <x> <y>   stage coordinates
//   <frame> key down|up <key>              a key name (ESCAPE, BACK, A, 7, F3, ...) or a decimal code
//   <frame> screenshot <file>              PNG of that frame once it is drawn (the rest of the line)
//   <frame> quit                           end the run after that frame
//
// Frames count from 1. Blank lines and lines starting with "#" are ignored. Commands of one frame run
// in the order written, at the start of the frame, before its enter-frame event.
class Script {
public:
    struct Command {
        enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Screenshot, Quit };
        std::int64_t frame = 1;
        Kind kind = Kind::Quit;
        double x = 0;
        double y = 0;
        std::uint32_t keyCode = 0;
        std::string path;
        int line = 0;
    };

    struct Parsed;
    // The script, or an error naming the line.
    static Parsed parse(std::string_view text);
    static Parsed load(const std::string& path);

    // Commands sorted by frame (the order of the lines within a frame).
    const std::vector<Command>& commands() const { return _commands; }
    bool empty() const { return _commands.empty(); }

private:
    std::vector<Command> _commands;
};

struct Script::Parsed {
    Script script;
    std::optional<std::string> error;
};

} // namespace runtime::app
