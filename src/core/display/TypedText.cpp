/*
 * Turns elapsed time into a length of text to show. setText decodes the caption into characters
 * with their byte offsets and notes the start time. On a frame, shownCharacters spends the time
 * since then on the characters' weights, and the offset table turns the resulting count into a
 * byte length for drawing.
 */
#include "core/display/TypedText.hpp"

#include "runtime/time/Clock.hpp"

#include <cmath>
#include <limits>

namespace core::display {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The character starting at `at` and its length in bytes. A broken sequence counts as one character
// per byte, so typing never cuts a well-formed character in two and never stalls on a bad one.
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {REPLACEMENT, 1};
    }
    // A sequence cut off by the end of the text counts as broken; the test also keeps the loop
    // below within the text.
    if (at + length > text.size()) {
        return {REPLACEMENT, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return {REPLACEMENT, 1};
        }
        // Each following byte adds six bits: 0xC3 0xA9 starts with value 3 and gives (3 << 6) |
        // 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

bool isOneOf(char32_t character, const std::u32string& markers) {
    return markers.find(character) != std::u32string::npos;
}

} // namespace

void TypedText::setTypingRate(double charactersPerSecond) {
    const double whole = std::trunc(charactersPerSecond);
    // NaN fails this test too, and the upper bound keeps the cast within int. A rate of at least 1
    // keeps the cost per character finite in shownCharacters.
    if (whole >= 1 && whole <= std::numeric_limits<int>::max()) {
        _typingRate = static_cast<int>(whole);
    }
}

void TypedText::setText(std::string_view newText) {
    if (newText == _fullText) {
        return;
    }
    _fullText.assign(newText);
    _characters.clear();
    // The leading 0 makes a count of no characters a valid index, even for empty text. A one-byte
    // character followed by a two-byte one gives the offsets 0, 1, 3.
    _byteOffsets.assign(1, 0);
    for (std::size_t at = 0; at < _fullText.size();) {
        const auto [character, length] = decodeUtf8(_fullText, at);
        _characters.push_back(character);
        at += length;
        _byteOffsets.push_back(at);
    }
    _startTimeMs = runtime::time::Clock::current().millisecondsSinceStart();
    _forcedComplete = false;
}

int TypedText::weightOf(std::size_t index) const {
    if (!_typingRateVariable) {
        return charsWeightDefault;
    }
    const char32_t character = _characters[index];
    // A tab after the mark does not count: only a space ends a sentence or a clause.
    const bool spaceFollows = index + 1 < _characters.size() && _characters[index + 1] == U' ';
    // Without the space a mark costs the default: the point in "3.5" weighs 1, the one in "Hi. Go"
    // 25.
    if (spaceFollows && isOneOf(character, sentenceMarkers)) {
        return charsWeightPerSentence;
    }
    if (spaceFollows && isOneOf(character, pauseMarkers)) {
        return charsWeightPerPause;
    }
    if (isOneOf(character, breakMarkers)) {
        return charsWeightPerBreak;
    }
    return charsWeightDefault;
}

bool TypedText::endsWord(std::size_t typed) const {
    // The end of the text closes the last word, which would otherwise never show when typing by
    // word.
    if (typed >= _characters.size()) {
        return true;
    }
    const char32_t next = _characters[typed];
    return isOneOf(next, breakMarkers) || isOneOf(next, sentenceMarkers) || isOneOf(next, pauseMarkers) ||
           isOneOf(next, spaceMarkers);
}

std::size_t TypedText::shownCharacters() const {
    const std::size_t length = _characters.size();
    if (_forcedComplete) {
        return length;
    }
    const double elapsedMs = runtime::time::Clock::current().millisecondsSinceStart() - _startTimeMs;
    double budgetMs = elapsedMs - 1000 * _typingDelay;
    const double unitCostMs = 1000.0 / _typingRate;
    std::size_t typed = 0;
    std::size_t shown = 0;
    // A character appears once the ones before it are paid for. At rate 20 a unit costs 50 ms, so
    // "Hi. Go" shows H just after 0 ms, i after 50 and the point after 100; its weight of 25 holds
    // the space back until after 1350.
    while (budgetMs > 0 && typed < length) {
        budgetMs -= unitCostMs * weightOf(typed);
        ++typed;
        if (!_typingByWord || endsWord(typed)) {
            shown = typed;
        }
    }
    return shown;
}

void TypedText::enterFrameHandler(Event* event) {
    Text::enterFrameHandler(event);
    if (typingComplete()) {
        return;
    }
    const std::size_t shownBytes = _byteOffsets[shownCharacters()];
    // Only a change draws the text again, in the layout of the whole caption.
    if (text() != std::string_view(_fullText).substr(0, shownBytes)) {
        showTextPart(_fullText, shownBytes);
    }
}

} // namespace core::display
