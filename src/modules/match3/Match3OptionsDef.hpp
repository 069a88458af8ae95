#pragma once

#include "modules/match3/Match3Definition.hpp"

namespace modules::match3 {

// The options object of a level document: how a game starts and ends, the match directions and the
// gravity. Each getter answers its key's value, or its default when the key is absent or of another
// type.
//
// Make it with runtime::memory::create<Match3OptionsDef>(optionsObject).
class Match3OptionsDef : public Match3Definition {
public:
    // The row tokens fall toward: 999 lies past the bottom (they fall down), -1 past the top.
    struct Gravity {
        int row = DEFAULT_GRAVITY_ROW;
    };
    static constexpr int DEFAULT_GRAVITY_ROW = 999;

    virtual bool allowInitialMatches() const { return readBool("allowInitialMatches", true); }
    virtual bool initialDropTokens() const { return readBool("initialDropTokens", true); }
    virtual bool finalDropTokens() const { return readBool("finalDropTokens", true); }
    virtual bool finalDropSquares() const { return readBool("finalDropSquares", true); }
    virtual bool matchHorizontally() const { return readBool("matchHorizontally", true); }
    virtual bool matchVertically() const { return readBool("matchVertically", true); }
    virtual bool matchDiagonally() const { return readBool("matchDiagonally", false); }
    // {row: 999} without the key; a gravity object without a numeric row keeps that default row.
    virtual Gravity gravity() const;

protected:
    friend class runtime::memory::Construction;

    explicit Match3OptionsDef(JsonPtr optionsObject)
        : Match3Definition(std::move(optionsObject)) {}
};

using Match3OptionsDefPtr = std::shared_ptr<Match3OptionsDef>;

} // namespace modules::match3
