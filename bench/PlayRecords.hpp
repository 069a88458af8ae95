#pragma once

#include "core/storage/SaveGame.hpp"

#include <cstdint>
#include <string>

namespace bench {

// One finished play as the difficulty tuner stores it: the play's labels, its time and the amounts
// tracked. The tuner never prunes its records, so they are what makes a store large.
inline core::storage::SaveGame::Json playRecord(int index) {
    using Json = core::storage::SaveGame::Json;
    static const char* const modes[] = {"hunt", "extract", "search", "dig", "reveal", "collect"};
    const char* mode = modes[index % 6];
    return Json{
        {"timestamp", 60'000 + std::int64_t{index} * 93'417},
        {"qualifiers",
         {{"level",
           {{"id", "quarry-stone-paw/chapter-" + std::to_string(index % 40)},
            {"mode", mode},
            {"board", {{"tokens", 5 + index % 3}}},
            {"pressure", 1.0 + (index % 5) * 0.25}}},
          {"difficulty", index % 4},
          {"gameOver", index % 3 == 0 ? "lose" : "win"}}},
        {"time", 45.0 + (index % 97) * 1.375},
        {"amounts",
         {{"swap", 20 + index % 31},
          {"score", 9000 + index * 7 % 12000},
          {"token", 150 + index % 90},
          {"tokenDirect", 80 + index % 60},
          {"maxLockedSquares", index % 9},
          {mode, 3 + index % 12}}},
    };
}

inline core::storage::SaveGame::Json playRecords(int count) {
    auto records = core::storage::SaveGame::Json::array();
    for (int index = 0; index < count; ++index) {
        records.push_back(playRecord(index));
    }
    return records;
}

} // namespace bench
