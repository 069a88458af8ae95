/*
 * Reads, checks and replaces a points balance kept in a JSON file, and spends from it. read guards
 * existence and size and passes the text to parse, which does the validation; spend runs read and
 * write under one lock. Nothing is cached between calls, so each works from the file as it is on
 * disk.
 */
#include "runtime/services/adnetwork/PointsFile.hpp"

#include "runtime/storage/AtomicFile.hpp"
#include "runtime/storage/FileLock.hpp"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace runtime::services::adnetwork {

namespace {

PointsFile::Result failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

} // namespace

PointsFile::PointsFile(std::filesystem::path file)
    : _file(std::move(file)) {}

PointsFile::Result PointsFile::read() const {
    std::error_code error;
    const bool exists = std::filesystem::exists(_file, error);
    // A missing file is not an error to exists, so an error here means that the lookup itself
    // failed.
    if (error) {
        return failure("can't look for the points file");
    }
    if (!exists) {
        return {Balance{std::string(DEFAULT_CURRENCY_NAME), 0}, {}};
    }
    const auto size = std::filesystem::file_size(_file, error);
    // The error is tested first because file_size returns the largest possible value on failure. A
    // file of exactly MAX_BYTES is accepted.
    if (error || size > MAX_BYTES) {
        return failure(error ? "can't read the points file" : "the points file is too large");
    }
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        return failure("can't read the points file");
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after its size was taken ends the read early. That counts as success, and
    // the resize below cuts the text to the bytes that arrived.
    if (!in && !in.eof()) {
        return failure("can't read the points file");
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parse(text);
}

PointsFile::Result PointsFile::parse(std::string_view text) {
    // With exceptions turned off, malformed or empty text gives a discarded value, which is not an
    // object, so the next test covers it too.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return failure("the points file is not a JSON object");
    }
    Balance balance{std::string(DEFAULT_CURRENCY_NAME), 0};
    if (const auto name = document.find("currencyName"); name != document.end()) {
        if (!name->is_string() || name->get<std::string>().empty()) {
            return failure("the points file's currencyName is not a name");
        }
        balance.currencyName = name->get<std::string>();
    }
    if (const auto points = document.find("points"); points != document.end()) {
        // Unsigned and signed integers only: 2.5 or "25" are not points.
        const bool whole = points->is_number_integer();
        // The range is checked in the stored type, before narrowing: 3000000000 is unsigned and
        // too large, -1 is signed and below 0. A number beyond 64 bits is parsed as floating point
        // and so is not whole.
        const bool inRange =
            whole &&
            (points->is_number_unsigned()
                 ? points->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                 : points->get<std::int64_t>() >= 0 &&
                       points->get<std::int64_t>() <= std::numeric_limits<int>::max());
        if (!inRange) {
            return failure("the points file's points are not a whole number from 0 to 2147483647");
        }
        balance.points = static_cast<int>(points->get<std::int64_t>());
    }
    return {balance, {}};
}

std::optional<std::string> PointsFile::write(const Balance& balance) const {
    const nlohmann::ordered_json document = {{"currencyName", balance.currencyName},
                                             {"points", balance.points}};
    const storage::AtomicFile::Result result = storage::AtomicFile::write(_file, document.dump(2) + "\n");
    if (!result.ok) {
        return result.error.empty() ? std::string("can't write the points file") : result.error;
    }
    return std::nullopt;
}

PointsFile::SpendResult PointsFile::spend(int amount) const {
    if (amount <= 0) {
        return {false, std::nullopt, "nothing to spend"};
    }
    // Taken before the read, so that the balance checked is still the one in the file when the
    // write replaces it.
    const storage::FileLock lock(storage::FileLock::beside(_file));
    if (!lock.isLocked()) {
        return {false, std::nullopt, "can't lock the points file"};
    }
    const Result read = this->read();
    if (!read.balance) {
        return {false, std::nullopt, read.error};
    }
    // Spending 25 of 25 is allowed and leaves 0; spending 30 of 25 is refused, so the subtraction
    // can't go negative.
    if (read.balance->points < amount) {
        return {false, read.balance, "not enough points"};
    }
    Balance after = *read.balance;
    after.points -= amount;
    if (const auto error = write(after)) {
        return {false, read.balance, *error};
    }
    return {true, after, {}};
}

} // namespace runtime::services::adnetwork
