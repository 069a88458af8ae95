#pragma once

#include "core/memory/PooledEvent.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace modules::match3 {

class Match3Board;
class Match3Square;
class Match3Token;

// The record every match-3 signal carries: squares and tokens name their board, square and token, the
// game and the special-moves bar a move and its duration. It holds what it names for the length of
// the dispatch.
class Match3Event : public core::memory::PooledEvent<Match3Event> {
public:
    explicit Match3Event(std::string_view type)
        : PooledEvent(type) {}

    std::shared_ptr<Match3Board> board;
    std::shared_ptr<Match3Square> square;
    std::shared_ptr<Match3Token> token;
    // The special move's name; empty for none.
    std::string move;
    // Seconds; 0 when first made. Senders set it on every record they send, so a reused record does
    // not carry an old one.
    double duration = 0;

    std::string description() const override { return "Match3Event"; }
    void resetFields();
};

} // namespace modules::match3
