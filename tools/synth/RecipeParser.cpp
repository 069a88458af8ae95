/*
 * Builds a Recipe from line-based text in a single pass. parseLines cuts the text into lines and
 * words, and parseLine hands them on according to the open block and the first word; an include
 * runs parseLines again on another file with the same state. Names, keys, tempo and step counts
 * are resolved as they are met, so a definition must come before its use. finish checks what can
 * only be judged once everything is read. Errors leave through fail, which adds the current source
 * and line.
 */
#include "RecipeParser.hpp"

#include "Numbers.hpp"
#include "Pitch.hpp"
#include "RecipeError.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace synth {

namespace {
// The main text has depth 0, so files at depths 1 to 8 are read and an include inside depth 8
// fails. This is what stops a file that includes itself.
constexpr int MAX_INCLUDE_DEPTH = 8;

// Splits at the first '=', so "a=b=c" gives the key "a" and the value "b=c". "gain=" succeeds with
// an empty value, while "=x" is refused. On false, key and value are left untouched; on true they
// are views into word.
bool splitKeyValue(std::string_view word, std::string_view& key, std::string_view& value) {
    std::size_t equals = word.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return false;
    }
    key = word.substr(0, equals);
    value = word.substr(equals + 1);
    return true;
}

std::string text(std::string_view view) {
    return std::string(view);
}
} // namespace

RecipeParser::RecipeParser(std::filesystem::path includeRoot)
    : _includeRoot(std::move(includeRoot)) {}

Recipe RecipeParser::parseFile(const std::filesystem::path& file, const std::string& soundName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw RecipeError(file.string() + ": cannot be read");
    }
    std::ostringstream content;
    content << in.rdbuf();
    // The list starts again with the main file, before parseText lets includes append to it.
    _filesRead.clear();
    _filesRead.push_back(file);
    return parseText(content.str(), file.string(), soundName);
}

// Resets the recipe, key, step count and block first, so one parser can read several sounds
// without carrying settings over. The recipe is moved out at the end; the next call assigns a
// fresh one before using it.
Recipe RecipeParser::parseText(std::string_view content, const std::string& source,
                               const std::string& soundName) {
    _recipe = Recipe{};
    _recipe.name = soundName;
    _key = Key();
    _stepsPerBar = 16;
    _block = Block::None;
    parseLines(content, source, 0);
    // Faults of the whole recipe are reported at its last line.
    _source = source;
    _line = static_cast<int>(std::count(content.begin(), content.end(), '\n')) + 1;
    finish();
    return std::move(_recipe);
}

// The words are views into the line, so the text behind it must outlive them. '\r' counts as a
// blank, which lets files with Windows line ends read the same. The comment test runs only where a
// word starts, so a '#' inside a word stays part of it.
RecipeParser::Words RecipeParser::split(std::string_view line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        if (i >= line.size()) {
            break;
        }
        // "#" followed by a space starts a comment; "#4" and "F#4" are sharps.
        if (line[i] == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) {
            break;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') {
            ++end;
        }
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

void RecipeParser::parseLines(std::string_view content, const std::string& source, int depth) {
    // The position in the including file is kept here and put back at the end, so that errors
    // after an include line name the right file and line again.
    std::string outerSource = _source;
    int outerLine = _line;
    _source = source;
    _line = 0;
    std::size_t start = 0;
    // The test is <= so that an empty text, or the empty piece after a final newline, still counts
    // as a line.
    while (start <= content.size()) {
        std::size_t end = content.find('\n', start);
        std::string_view line = content.substr(start, end == std::string_view::npos ? end : end - start);
        ++_line;
        Words words = split(line);
        if (!words.empty()) {
            parseLine(words, depth);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // An include is not reached while a block is open, so a block open here was started in this
    // included file. In the main text, at depth 0, finish makes the same check.
    if (_block != Block::None && depth > 0) {
        fail("the block that starts at line " + std::to_string(_blockLine) + " has no 'end'");
    }
    _source = outerSource;
    _line = outerLine;
}

void RecipeParser::fail(const std::string& message) const {
    throw RecipeError(_source + ":" + std::to_string(_line) + ": " + message);
}

// Order matters: 'end' is tested before the block's own lines, and those before the top-level
// commands. Inside a pattern, any first word other than 'end' is therefore read as a track, even
// "note" or "tempo". A pattern may end without tracks, but an instrument needs a layer.
void RecipeParser::parseLine(const Words& words, int depth) {
    std::string_view command = words[0];
    try {
        if (command == "end") {
            if (_block == Block::None) {
                fail("'end' without an instrument or pattern");
            }
            if (_block == Block::Instrument && _recipe.instruments[_instrument].layers.empty()) {
                fail("instrument '" + _recipe.instruments[_instrument].name + "' has no layer");
            }
            _block = Block::None;
            return;
        }
        if (_block == Block::Instrument) {
            if (command != "layer") {
                fail("an instrument holds only 'layer' lines and its 'end'");
            }
            parseLayer(words);
            return;
        }
        if (_block == Block::Pattern) {
            parseTrack(words);
            return;
        }
        if (command == "include") {
            if (words.size() != 2) {
                fail("include takes one name");
            }
            include(words[1], depth);
        } else if (command == "instrument") {
            beginInstrument(words);
        } else if (command == "note") {
            parseNote(words);
        } else if (command == "pattern") {
            beginPattern(words);
        } else if (command == "section") {
            parseSection(words);
        } else if (command == "song") {
            parseSong(words);
        } else {
            parseSetting(words);
        }
    } catch (const std::invalid_argument& error) {
        fail(error.what());
    }
}

// Parses another file as if its lines stood at this point. The key, tempo and step count that it
// sets therefore stay in force afterwards, and its instruments and patterns join the same recipe.
void RecipeParser::include(std::string_view name, int depth) {
    if (depth >= MAX_INCLUDE_DEPTH) {
        fail("includes nest too deeply (an include loop?)");
    }
    // The test is on the text alone, so a name such as "a..b" is refused too.
    if (name.find("..") != std::string_view::npos || name.starts_with('/')) {
        fail("include names stay inside the sounds folder");
    }
    std::filesystem::path file = _includeRoot / (text(name) + ".instruments");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail("include '" + text(name) + "': " + file.string() + " cannot be read");
    }
    std::ostringstream content;
    content << in.rdbuf();
    _filesRead.push_back(file);
    // The temporary string lives until this call returns, which is long enough for the word views
    // into it. The parse functions copy the names they keep.
    parseLines(content.str(), file.string(), depth + 1);
}

double RecipeParser::seconds(std::string_view value, std::string_view what) const {
    // "2b" is two beats at the tempo set so far.
    if (!value.empty() && value.back() == 'b') {
        // At tempo 120, "2b" gives 2 * 60 / 120 = 1 second. The result is stored in seconds, so a
        // later tempo line does not move times already read.
        return Numbers::parse(value.substr(0, value.size() - 1), what) * 60.0 / _recipe.tempo;
    }
    return Numbers::parse(value, what);
}

// Takes every top-level word that parseLine did not recognise, so a misspelt command ends in the
// last branch. Values are stored before their range is checked; that is harmless because fail
// throws and the recipe is not returned. When a setting is repeated, the last one wins.
void RecipeParser::parseSetting(const Words& words) {
    std::string_view command = words[0];
    // Counts the words after the command. It has to run before number(i) or words[i], which index
    // without a check.
    auto needs = [&](std::size_t count) {
        if (words.size() != count + 1) {
            fail("'" + text(command) + "' takes " + std::to_string(count) + " value(s)");
        }
    };
    auto number = [&](std::size_t index) { return Numbers::parse(words[index], command); };

    if (command == "loop") {
        needs(0);
        _recipe.loop = true;
    } else if (command == "length") {
        needs(1);
        double length = seconds(words[1], "length");
        if (length <= 0 || length > 600) {
            fail("length must be between 0 and 600 seconds");
        }
        _recipe.length = length;
    } else if (command == "peak") {
        needs(1);
        _recipe.peakDb = number(1);
        if (_recipe.peakDb > 0 || _recipe.peakDb < -40) {
            fail("peak is in dBFS, between -40 and 0");
        }
    } else if (command == "tempo") {
        needs(1);
        _recipe.tempo = number(1);
        if (_recipe.tempo < 20 || _recipe.tempo > 400) {
            fail("tempo must be between 20 and 400 beats a minute");
        }
    } else if (command == "meter") {
        needs(1);
        // The cast drops the fraction before the range test, so 4.7 becomes 4 beats. The step
        // count below works the same way.
        _recipe.beatsPerBar = static_cast<int>(number(1));
        if (_recipe.beatsPerBar < 1 || _recipe.beatsPerBar > 16) {
            fail("meter is 1 to 16 beats a bar");
        }
    } else if (command == "steps") {
        needs(1);
        // Patterns copy this value when they begin, so a change affects only the patterns that
        // follow.
        _stepsPerBar = static_cast<int>(number(1));
        if (_stepsPerBar < 1 || _stepsPerBar > 96) {
            fail("steps is 1 to 96 a bar");
        }
    } else if (command == "swing") {
        needs(1);
        _recipe.swing = number(1);
        if (_recipe.swing < 0.5 || _recipe.swing > 0.75) {
            fail("swing is between 0.5 (straight) and 0.75");
        }
    } else if (command == "key") {
        needs(2);
        // Pitches are turned into hertz as they are read, so a new key changes only the degrees
        // after this line.
        _key = Key(words[1], words[2]);
    } else if (command == "seed") {
        needs(1);
        // The sign and the fraction are dropped: -7.9 gives the seed 7.
        _recipe.seed = static_cast<std::uint32_t>(std::fabs(number(1)));
    } else if (command == "humanize") {
        if (words.size() < 2 || words.size() > 3) {
            fail("humanize takes milliseconds and an optional velocity spread");
        }
        // Given in milliseconds and stored in seconds, so 8 becomes 0.008. Without a second value
        // the velocity spread goes back to 0, even if an earlier line had set it.
        _recipe.humanizeSeconds = number(1) / 1000.0;
        _recipe.humanizeVelocity = words.size() == 3 ? number(2) : 0;
    } else if (command == "reverb") {
        needs(2);
        _recipe.reverbSize = number(1);
        _recipe.reverbDamp = number(2);
        if (_recipe.reverbSize < 0 || _recipe.reverbSize > 1 || _recipe.reverbDamp < 0 ||
            _recipe.reverbDamp > 1) {
            fail("reverb size and damping are between 0 and 1");
        }
    } else if (command == "fade") {
        needs(1);
        _recipe.fadeSeconds = seconds(words[1], "fade");
    } else {
        fail("unknown command '" + text(command) + "'");
    }
}

// Reads the options and puts the instrument into the recipe before its layers are known; the layer
// lines that follow add to it through _instrument. That is an index and not a pointer, because the
// vector may move its elements as it grows.
void RecipeParser::beginInstrument(const Words& words) {
    if (words.size() < 2) {
        fail("instrument needs a name");
    }
    Instrument instrument;
    instrument.name = text(words[1]);
    for (std::size_t i = 2; i < words.size(); ++i) {
        std::string_view key;
        std::string_view value;
        // The bare flags are tested first, as splitKeyValue would refuse them for having no '='.
        if (words[i] == "oneshot") {
            instrument.oneShot = true;
        } else if (words[i] == "mono") {
            instrument.monophonic = true;
        } else if (!splitKeyValue(words[i], key, value)) {
            fail("unknown instrument option '" + text(words[i]) + "'");
        } else if (key == "gain") {
            instrument.gain = Numbers::parse(value, key);
        } else if (key == "reverb") {
            instrument.reverbSend = Numbers::parse(value, key);
        } else if (key == "note") {
            std::optional<double> hz = Pitch::parseHz(value, _key);
            if (!hz) {
                fail("'" + text(value) + "' is not a pitch");
            }
            instrument.defaultHz = *hz;
        } else {
            fail("unknown instrument option '" + text(key) + "'");
        }
    }
    // A later definition of the same name replaces the earlier one in place, so a recipe can retune
    // a palette instrument that it included and the notes read so far keep their instrument.
    if (std::optional<std::size_t> existing = _recipe.findInstrument(instrument.name)) {
        // The replacement starts without layers, so the new block must list all of them. Notes
        // already read with "x" keep the old default pitch, since they stored its frequency.
        _recipe.instruments[*existing] = std::move(instrument);
        _instrument = *existing;
    } else {
        _recipe.instruments.push_back(std::move(instrument));
        _instrument = _recipe.instruments.size() - 1;
    }
    _block = Block::Instrument;
    _blockLine = _line;
}

// Fills a local layer and adds it to the open instrument only once the whole line has been read.
// Settings that are not given keep the defaults of Layer, and the last of a repeated key wins.
void RecipeParser::parseLayer(const Words& words) {
    if (words.size() < 2) {
        fail("layer needs a wave: sine, triangle, saw, square, noise, snh or metal");
    }
    Layer layer;
    std::string_view wave = words[1];
    if (wave == "sine") {
        layer.wave = Wave::Sine;
    } else if (wave == "triangle") {
        layer.wave = Wave::Triangle;
    } else if (wave == "saw") {
        layer.wave = Wave::Saw;
    } else if (wave == "square") {
        layer.wave = Wave::Square;
    } else if (wave == "noise") {
        layer.wave = Wave::Noise;
    } else if (wave == "snh") {
        layer.wave = Wave::SampledNoise;
    } else if (wave == "metal") {
        layer.wave = Wave::Metal;
    } else {
        fail("unknown wave '" + text(wave) + "'");
    }
    for (std::size_t i = 2; i < words.size(); ++i) {
        std::string_view key;
        std::string_view value;
        if (!splitKeyValue(words[i], key, value)) {
            fail("layer settings are key=value, not '" + text(words[i]) + "'");
        }
        auto number = [&] { return Numbers::parse(value, key); };
        // Refuses only values below zero; zero itself passes. Both helpers refer to the key and
        // value of the current word, so their errors name the right setting.
        auto positive = [&] {
            double v = number();
            if (v < 0) {
                fail("'" + text(key) + "' must not be negative");
            }
            return v;
        };
        if (key == "gain") {
            layer.gain = number();
        } else if (key == "ratio") {
            layer.ratio = positive();
        } else if (key == "hz") {
            layer.fixedHz = positive();
        } else if (key == "detune") {
            layer.detuneCents = number();
        } else if (key == "pitch") {
            layer.pitch = Ramp::parse(value);
        } else if (key == "vibrato") {
            layer.vibratoRate = positive();
        } else if (key == "vibdepth") {
            layer.vibratoCents = number();
        } else if (key == "vibdelay") {
            layer.vibratoDelay = positive();
        } else if (key == "tremolo") {
            layer.tremoloRate = positive();
        } else if (key == "tremdepth") {
            // Out-of-range values are limited here, not reported: 1.5 becomes 1. Sustain is
            // treated the same way.
            layer.tremoloDepth = std::clamp(number(), 0.0, 1.0);
        } else if (key == "width") {
            layer.width = number();
        } else if (key == "fm") {
            layer.fmRatio = positive();
        } else if (key == "index") {
            layer.fmIndex = Ramp::parse(value);
        } else if (key == "a") {
            layer.attack = positive();
        } else if (key == "d") {
            layer.decay = positive();
        } else if (key == "s") {
            layer.sustain = std::clamp(number(), 0.0, 1.0);
        } else if (key == "r") {
            layer.release = positive();
        } else if (key == "delay") {
            layer.delay = positive();
        } else if (key == "filter") {
            if (value == "lp") {
                layer.filter = FilterMode::LowPass;
            } else if (value == "hp") {
                layer.filter = FilterMode::HighPass;
            } else if (value == "bp") {
                layer.filter = FilterMode::BandPass;
            } else if (value == "notch") {
                layer.filter = FilterMode::Notch;
            } else {
                fail("filter is lp, hp, bp or notch");
            }
        } else if (key == "cutoff") {
            layer.cutoff = Ramp::parse(value);
        } else if (key == "q") {
            layer.q = positive();
        } else if (key == "keytrack") {
            layer.keyTrack = number();
        } else if (key == "drive") {
            layer.drive = positive();
        } else {
            fail("unknown layer setting '" + text(key) + "'");
        }
    }
    _recipe.instruments[_instrument].layers.push_back(layer);
}

// Looks among the instruments read so far. The index stays valid for the rest of the parse,
// because instruments are added at the end or replaced in place and none is removed.
std::size_t RecipeParser::instrumentIndex(std::string_view name) const {
    std::optional<std::size_t> index = _recipe.findInstrument(text(name));
    if (!index) {
        fail("no instrument named '" + text(name) + "' (define or include it first)");
    }
    return *index;
}

void RecipeParser::parseNote(const Words& words) {
    if (words.size() < 5 || words.size() > 6) {
        fail("note takes: time instrument pitch duration [vel=V]");
    }
    NoteEvent note;
    note.time = seconds(words[1], "note time");
    note.instrument = instrumentIndex(words[2]);
    // "x" plays the instrument at its default pitch, copied now. Other text is resolved in the
    // current key, so "note 2b lead 5 0.5" depends on both the tempo and the key set above it.
    if (words[3] == "x") {
        note.hz = _recipe.instruments[note.instrument].defaultHz;
    } else {
        std::optional<double> hz = Pitch::parseHz(words[3], _key);
        if (!hz) {
            fail("'" + text(words[3]) + "' is not a pitch");
        }
        note.hz = *hz;
    }
    note.duration = seconds(words[4], "note duration");
    if (note.time < 0 || note.duration < 0) {
        fail("note time and duration must not be negative");
    }
    if (words.size() == 6) {
        std::string_view key;
        std::string_view value;
        if (!splitKeyValue(words[5], key, value) || key != "vel") {
            fail("the last word of a note is vel=V");
        }
        note.velocity = Numbers::parse(value, "vel");
    }
    _recipe.notes.push_back(note);
}

void RecipeParser::beginPattern(const Words& words) {
    if (words.size() < 2) {
        fail("pattern needs a name");
    }
    Pattern pattern;
    pattern.name = text(words[1]);
    // The current step count is only a starting value; "steps=" on this line overrides it for this
    // pattern alone.
    pattern.stepsPerBar = _stepsPerBar;
    pattern.line = _line;
    // Unlike an instrument, a pattern can't be redefined: sections refer to it by index, and a
    // name has to lead to exactly one.
    for (const Pattern& other : _recipe.patterns) {
        if (other.name == pattern.name) {
            fail("pattern '" + pattern.name + "' is defined twice");
        }
    }
    for (std::size_t i = 2; i < words.size(); ++i) {
        std::string_view key;
        std::string_view value;
        if (!splitKeyValue(words[i], key, value)) {
            fail("pattern options are key=value");
        }
        if (key == "bars") {
            pattern.bars = static_cast<int>(Numbers::parse(value, key));
        } else if (key == "steps") {
            pattern.stepsPerBar = static_cast<int>(Numbers::parse(value, key));
        } else {
            fail("unknown pattern option '" + text(key) + "'");
        }
    }
    if (pattern.bars < 0 || pattern.stepsPerBar < 1 || pattern.stepsPerBar > 96) {
        fail("a pattern has 0 or more bars of 1 to 96 steps");
    }
    // The new pattern stays the last element until its 'end', since no other can begin inside the
    // block. parseTrack and the bar check in appendSteps rely on this when they take
    // patterns.back().
    _recipe.patterns.push_back(std::move(pattern));
    _block = Block::Pattern;
    _blockLine = _line;
}

void RecipeParser::parseTrack(const Words& words) {
    Pattern& pattern = _recipe.patterns.back();
    if (words[0] == ">") {
        if (pattern.tracks.empty()) {
            fail("'>' continues a track, but none was started");
        }
        // Steps begin right after the '>', so a continuation line can't change the track's
        // velocity or gate.
        appendSteps(pattern.tracks.back(), words, 1);
        return;
    }
    Track track;
    track.instrument = instrumentIndex(words[0]);
    track.line = _line;
    std::size_t first = 1;
    // Options come before the steps: the first word that is not key=value ends the loop, and first
    // then marks where the steps start. "lead vel=0.8 C4 ." leaves it at 2.
    for (; first < words.size(); ++first) {
        std::string_view key;
        std::string_view value;
        if (!splitKeyValue(words[first], key, value)) {
            break;
        }
        if (key == "vel") {
            track.velocity = Numbers::parse(value, key);
        } else if (key == "gate") {
            track.gate = Numbers::parse(value, key);
        } else {
            fail("unknown track option '" + text(key) + "' (vel, gate)");
        }
    }
    appendSteps(track, words, first);
    pattern.tracks.push_back(std::move(track));
}

// Adds the steps of one line to a track, which may already hold steps from earlier lines.
// Brackets, bar lines and steps must be separate words, but ")*4" is a single one. A group has to
// close on the line where it opens, because groupStarts is local.
void RecipeParser::appendSteps(Track& track, const Words& words, std::size_t first) {
    // "( ... )*N" repeats the steps between the brackets N times; groups may nest.
    std::vector<std::size_t> groupStarts;
    for (std::size_t i = first; i < words.size(); ++i) {
        std::string_view token = words[i];
        if (token == "|") {
            // Bar lines are checked, so a miscounted bar is an error instead of a song that drifts.
            const auto perBar = static_cast<std::size_t>(_recipe.patterns.back().stepsPerBar);
            // The count runs over the whole track, including the lines before a '>', and groups
            // closed so far are already expanded. With 16 steps a bar, a '|' may stand after 0, 16
            // or 32 steps but not after 15.
            if (track.steps.size() % perBar != 0) {
                fail("a bar line after step " + std::to_string(track.steps.size()) + ", but bars have " +
                     std::to_string(perBar) + " steps");
            }
            continue;
        }
        if (token == "(") {
            // Positions are kept as indices, because growing the vector would invalidate
            // iterators.
            groupStarts.push_back(track.steps.size());
            continue;
        }
        if (token.starts_with(")")) {
            if (groupStarts.empty()) {
                fail("')' without '('");
            }
            double repeats = 1;
            // A plain ")" skips the test and keeps one repeat. Otherwise a '*' and a whole number
            // must follow, so ")*2.5" and ")x" both fail.
            if (token.size() > 1 && (token[1] != '*' || !Numbers::tryParse(token.substr(2), repeats) ||
                                     repeats < 1 || repeats > 256 || repeats != std::floor(repeats))) {
                fail("a group closes with ')' or ')*N', N from 1 to 256");
            }
            std::size_t start = groupStarts.back();
            groupStarts.pop_back();
            // The group is copied first, since a vector must not insert a range of its own
            // elements.
            std::vector<Step> group(track.steps.begin() + static_cast<std::ptrdiff_t>(start),
                                    track.steps.end());
            // The steps are already there once, so the loop starts at 1: "( x . )*3" adds two
            // copies and leaves 6 steps. Inner groups are expanded before the outer one closes, so
            // "( ( x . )*2 - )*2" gives 10.
            for (int r = 1; r < static_cast<int>(repeats); ++r) {
                track.steps.insert(track.steps.end(), group.begin(), group.end());
            }
            // Nested groups multiply, so a short line can grow very long; the size is checked at
            // each closing bracket.
            if (track.steps.size() > 100000) {
                fail("the track is too long");
            }
            continue;
        }
        Step step;
        if (token == ".") {
            track.steps.push_back(step);
            continue;
        }
        if (token == "-") {
            step.kind = Step::Kind::Hold;
            track.steps.push_back(step);
            continue;
        }
        step.kind = Step::Kind::Play;
        // The mark has to come off before the word is compared or read as a pitch. It belongs to
        // the whole step, so "C4+E4^" accents both notes.
        if (token.size() > 1 && (token.back() == '^' || token.back() == '_')) {
            step.accent = token.back() == '^' ? 1.25 : 0.55;
            token.remove_suffix(1);
        }
        if (token == "x" || token == "X" || token == "o") {
            // The letter's own accent multiplies the mark's: "X^" gives 1.25 * 1.25 = 1.5625 and
            // "o_" gives 0.55 * 0.5 = 0.275. These steps list no pitch.
            step.accent *= token == "X" ? 1.25 : token == "o" ? 0.5 : 1.0;
            track.steps.push_back(step);
            continue;
        }
        std::size_t start = 0;
        // Each part between '+' signs adds one frequency, so "C4+E4+G4" is a chord of three. The
        // test is <= so that "C4+" still reads its empty last part, which is no pitch and fails.
        while (start <= token.size()) {
            std::size_t plus = token.find('+', start);
            std::string_view part = token.substr(start, plus == std::string_view::npos ? plus : plus - start);
            std::optional<double> hz = Pitch::parseHz(part, _key);
            if (!hz) {
                fail("'" + text(part) +
                     "' is not a step: use a note (C4), a degree (5'), x, X, o, '.' or '-'");
            }
            step.hz.push_back(*hz);
            if (plus == std::string_view::npos) {
                break;
            }
            start = plus + 1;
        }
        track.steps.push_back(step);
    }
    if (!groupStarts.empty()) {
        fail("'(' without ')' on this line");
    }
}

// Stores the patterns as indices, so they must be defined above this line. Those indices hold
// because patterns are only ever added at the end. Naming a pattern twice lists it twice.
void RecipeParser::parseSection(const Words& words) {
    if (words.size() < 3) {
        fail("section takes a name and the patterns it layers");
    }
    Recipe::Section section;
    section.name = text(words[1]);
    for (const Recipe::Section& other : _recipe.sections) {
        if (other.name == section.name) {
            fail("section '" + section.name + "' is defined twice");
        }
    }
    for (std::size_t i = 2; i < words.size(); ++i) {
        bool found = false;
        for (std::size_t p = 0; p < _recipe.patterns.size(); ++p) {
            if (_recipe.patterns[p].name == words[i]) {
                section.patterns.push_back(p);
                found = true;
                break;
            }
        }
        if (!found) {
            fail("no pattern named '" + text(words[i]) + "'");
        }
    }
    _recipe.sections.push_back(std::move(section));
}

// Writes out the playing order in full: "verse*2 chorus" adds the index of verse twice and that of
// chorus once. A further song line continues the list instead of replacing it.
void RecipeParser::parseSong(const Words& words) {
    if (words.size() < 2) {
        fail("song lists sections");
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::string_view item = words[i];
        int repeats = 1;
        if (std::size_t star = item.find('*'); star != std::string_view::npos) {
            repeats = static_cast<int>(Numbers::parse(item.substr(star + 1), "repeat count"));
            item = item.substr(0, star);
            if (repeats < 1 || repeats > 64) {
                fail("a repeat count is 1 to 64");
            }
        }
        std::optional<std::size_t> index;
        // Sections are searched before patterns, so a section hides a pattern of the same name.
        for (std::size_t s = 0; s < _recipe.sections.size(); ++s) {
            if (_recipe.sections[s].name == item) {
                index = s;
            }
        }
        if (!index) {
            // A lone pattern plays as a section of its own.
            for (std::size_t p = 0; p < _recipe.patterns.size() && !index; ++p) {
                if (_recipe.patterns[p].name == item) {
                    // The new section takes the pattern's name, so the next mention finds it in
                    // the search above and adds no second one. A later section line with that name
                    // then fails as defined twice.
                    _recipe.sections.push_back({text(item), {p}});
                    index = _recipe.sections.size() - 1;
                }
            }
        }
        if (!index) {
            fail("no section or pattern named '" + text(item) + "'");
        }
        for (int r = 0; r < repeats; ++r) {
            _recipe.song.push_back(*index);
        }
    }
}

// These checks wait for the end because settings, notes and songs may come in any order. Notes
// alone don't give a loop its length, so such a loop must state one.
void RecipeParser::finish() {
    if (_block != Block::None) {
        fail("the block that starts at line " + std::to_string(_blockLine) + " has no 'end'");
    }
    if (_recipe.loop && !_recipe.length && _recipe.song.empty()) {
        fail("a loop needs a length or a song");
    }
    if (_recipe.notes.empty() && _recipe.song.empty()) {
        fail("the sound plays nothing: add notes or a song");
    }
}

} // namespace synth
