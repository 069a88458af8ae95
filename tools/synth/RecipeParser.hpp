#pragma once

#include "Key.hpp"
#include "Recipe.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

// Reads the text form of a sound (see README.md beside this file). Errors throw RecipeError with the
// file and line.
class RecipeParser {
public:
    // includeRoot: the folder that "include NAME" reads NAME.instruments from.
    explicit RecipeParser(std::filesystem::path includeRoot);

    Recipe parseFile(const std::filesystem::path& file, const std::string& soundName);
    Recipe parseText(std::string_view text, const std::string& source, const std::string& soundName);

    // The recipe and every file it included, for telling whether a rendering is out of date.
    const std::vector<std::filesystem::path>& filesRead() const { return _filesRead; }

private:
    enum class Block { None, Instrument, Pattern };
    using Words = std::vector<std::string_view>;

    void parseLines(std::string_view text, const std::string& source, int depth);
    void parseLine(const Words& words, int depth);
    void parseSetting(const Words& words);
    void beginInstrument(const Words& words);
    void parseLayer(const Words& words);
    void parseNote(const Words& words);
    void beginPattern(const Words& words);
    void parseTrack(const Words& words);
    void appendSteps(Track& track, const Words& words, std::size_t first);
    void parseSection(const Words& words);
    void parseSong(const Words& words);
    void include(std::string_view name, int depth);
    void finish();

    double seconds(std::string_view text, std::string_view what) const;
    std::size_t instrumentIndex(std::string_view name) const;
    [[noreturn]] void fail(const std::string& message) const;

    static Words split(std::string_view line);

    std::filesystem::path _includeRoot;
    std::vector<std::filesystem::path> _filesRead;
    Recipe _recipe;
    Key _key;
    int _stepsPerBar = 16;
    Block _block = Block::None;
    std::string _source;
    int _line = 0;
    int _blockLine = 0;
    std::size_t _instrument = 0;
};

} // namespace synth
