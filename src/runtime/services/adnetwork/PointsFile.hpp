#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::services::adnetwork {

// The player's points at the local stand-in of the advertising network: a small JSON file such as
// {"currencyName": "Treats", "points": 25}, edited by hand to simulate points earned on the offer
// wall. A missing file holds no points; a missing name is DEFAULT_CURRENCY_NAME.
class PointsFile {
public:
    // The currency that the game's account at the network is set up with.
    static constexpr std::string_view DEFAULT_CURRENCY_NAME = "Treats";
    // Anything longer is not a points file; it is refused rather than read whole.
    static constexpr std::size_t MAX_BYTES = 64 * 1024;

    struct Balance {
        std::string currencyName;
        int points = 0;
    };
    struct Result {
        std::optional<Balance> balance; // none when the file can't be read
        std::string error;              // why, when it can't
    };
    struct SpendResult {
        bool spent = false;
        std::optional<Balance> balance; // after the spend; as it was when refused; none when unreadable
        std::string error;              // why it was refused
    };

    explicit PointsFile(std::filesystem::path file);

    const std::filesystem::path& path() const { return _file; }

    // A file that is not a JSON object, or whose name or points are not a name and a whole number
    // from 0 to the largest int, can't be read: the stand-in then fails requests and spends and
    // leaves the file alone.
    Result read() const;
    // Replaces the file at once (never half written); the error when it can't.
    std::optional<std::string> write(const Balance& balance) const;
    // Takes the amount (above 0) from the file, when it holds that much. The file is locked from the
    // read to the write, so two processes spending at once each take their own points; without the
    // lock nothing is spent.
    SpendResult spend(int amount) const;

    // The balance in a text of a points file.
    static Result parse(std::string_view text);

private:
    std::filesystem::path _file;
};

} // namespace runtime::services::adnetwork
