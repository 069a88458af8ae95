#pragma once

#include "core/display/Text.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::display {

// A text view that types its text out character by character, like a typewriter, pausing longer
// after punctuation and line breaks (captions of cutscene elements). Its owner calls
// enterFrameHandler every frame. The shown part is worked out afresh from the start time at every
// frame, so a slow frame makes the text jump ahead instead of slowing the typing down. The caption
// is laid out whole from its first character: words never hop from one line to the next as they are
// typed, and a frame that shows more draws only the characters that appear.
//
// Make it with runtime::memory::create<TypedText>(cacheable); typed captions change often, so they
// are rarely cacheable.
class TypedText : public Text {
public:
    // Process-wide settings. Each marker is one character.
    static inline std::u32string breakMarkers = U"\n";
    static inline std::u32string sentenceMarkers = U".!?";
    static inline std::u32string pauseMarkers = U",:;";
    static inline std::u32string spaceMarkers = U" \t";
    // Costs in characters: a character's weight delays the character after it.
    static inline int charsWeightPerBreak = 25;
    static inline int charsWeightPerSentence = 25;
    static inline int charsWeightPerPause = 12;
    static inline int charsWeightDefault = 1;

    // Seconds before the first character.
    double typingDelay() const { return _typingDelay; }
    void setTypingDelay(double seconds) { _typingDelay = seconds; }
    // Characters per second at weight 1, a positive whole number: a fraction is cut toward zero, and a
    // rate that comes to less than 1 is ignored (the rate stays as it was).
    int typingRate() const { return _typingRate; }
    void setTypingRate(double charactersPerSecond);
    // When false every character costs charsWeightDefault.
    bool typingRateVariable() const { return _typingRateVariable; }
    void setTypingRateVariable(bool variable) { _typingRateVariable = variable; }
    // The shown text grows only at word ends.
    bool typingByWord() const { return _typingByWord; }
    void setTypingByWord(bool byWord) { _typingByWord = byWord; }

    // The text to type. The same text again changes nothing; another one starts typing from now. The
    // shown part (text()) changes on the next frame.
    void setText(std::string_view text) override;
    const std::string& fullText() const { return _fullText; }
    // The whole text is shown.
    bool typingComplete() const { return text() == _fullText; }
    // The next frame shows the whole text.
    void forceTypingComplete() { _forcedComplete = true; }

    // One typing step.
    void enterFrameHandler(Event* event = nullptr) override;

protected:
    friend class runtime::memory::Construction;

    explicit TypedText(bool cacheable)
        : Text(cacheable) {}

private:
    // How many characters of the full text show now.
    std::size_t shownCharacters() const;
    int weightOf(std::size_t index) const;
    bool endsWord(std::size_t index) const;

    double _typingDelay = 0;
    int _typingRate = 20;
    bool _typingRateVariable = true;
    bool _typingByWord = false;
    std::string _fullText;
    // The full text as characters, and where each character starts in it (one entry more, its end).
    std::u32string _characters;
    std::vector<std::size_t> _byteOffsets{0};
    double _startTimeMs = 0;
    bool _forcedComplete = false;
};

using TypedTextPtr = std::shared_ptr<TypedText>;

} // namespace core::display
