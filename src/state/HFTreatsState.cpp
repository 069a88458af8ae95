/*
 * Holds the treat balances in a map filled from the save store and changes them through
 * addTreats() and spendTreats(), which write the map, save when asked and then dispatch the
 * signal. setTotal() is built on those two and saves once at the end. Points from the advertising
 * network come in through a subscription made in initialize(), are recorded as unsettled, credited
 * and then spent at the network. That record shares the balances' node in the store, so resetting
 * the balances has to carry it over.
 */
#include "state/HFTreatsState.hpp"

#include "core/analytics/IAnalytics.hpp"
#include "core/analytics/IFlurryAnalytics.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/JsonRead.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "runtime/errors/Assert.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace state {

namespace {

using core::storage::SaveGame;
using core::utils::JsonRead;
using modules::adverts::TapJoy;

// A function-local static, so the pointer exists before its first use whatever the order of static
// initialization.
std::shared_ptr<HFTreatsState>& sharedInstance() {
    static std::shared_ptr<HFTreatsState> instance;
    return instance;
}

int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int savedUnsettled() {
    const auto saved =
        SaveGame::getData(HFTreatsState::SAVE_PATH, std::string(HFTreatsState::KEY_TAPJOY_UNSETTLED), 0);
    // A negative saved number counts as nothing unsettled.
    return std::max(0, JsonRead::asInt(saved, 0));
}

// The analytics name of network treats: 7 and 10 give "TapjoyTreatsEarned10", 11 gives "...20".
std::string tapjoyTreatsEventName(int amount) {
    // Widened first because amount + 9 would overflow an int near its maximum. Adding 9 before the
    // whole division rounds up: 11 becomes 20 / 10 * 10 = 20, while 10 becomes 19 / 10 * 10 = 10.
    const std::int64_t roundedUp = (static_cast<std::int64_t>(amount) + 9) / 10 * 10;
    return "TapjoyTreatsEarned" + std::to_string(roundedUp);
}

} // namespace

std::shared_ptr<HFTreatsState> HFTreatsState::instance() {
    auto& instance = sharedInstance();
    if (!instance) {
        // The pointer is set only when create returns, so code that runs during the creation must
        // not call instance(): it would find the pointer still empty and start another creation.
        instance = runtime::memory::create<HFTreatsState>();
    }
    return instance;
}

void HFTreatsState::discardInstance() {
    // Drops only this reference; the object lives on while a caller still holds one.
    sharedInstance().reset();
}

bool HFTreatsState::isSource(std::string_view name) {
    return std::find(SOURCES.begin(), SOURCES.end(), name) != SOURCES.end();
}

void HFTreatsState::initialize() {
    Sprite::initialize();
    load();
    // Hand the wrapper what the last run credited and never saw confirmed before any report arrives
    // (reports come between frames, never inside these calls).
    TapJoy::restoreUnsettledPoints(std::string(CURRENCY_NAME), savedUnsettled());
    // The callbacks hold a weak pointer so that the subscriptions don't keep a discarded object
    // alive; once it is gone, lock() gives null and they do nothing.
    const std::weak_ptr<HFTreatsState> self = sharedAs<HFTreatsState>();
    TapJoy::subscribeUnsettled([self] {
        if (const auto treats = self.lock()) {
            treats->tapjoy_unsettledHandler();
        }
    });
    TapJoy::subscribeCurrency([self] {
        if (const auto treats = self.lock()) {
            treats->onTapPoints();
        }
    });
    signalsCreate(CURRENCY_CHANGE);
}

void HFTreatsState::load() {
    _treats.clear();
    for (const std::string_view source : SOURCES) {
        const std::string key(source);
        // No balance starts below 0, which addTreats() and spendTreats() rely on for their limits.
        _treats[key] = std::max(0, JsonRead::asInt(SaveGame::getData(SAVE_PATH, key, 0), 0));
    }
}

void HFTreatsState::resetSaveData() {
    // Read before the node is removed, because the record lies in that node.
    const int unsettled = savedUnsettled();
    SaveGame::unsetData("", savePath(), false);
    if (unsettled > 0) {
        SaveGame::setData(SAVE_PATH, std::string(KEY_TAPJOY_UNSETTLED), unsettled, false);
    }
    SaveGame::flush();
    // Has to follow the write above: if no object exists yet, instance() creates one, and
    // initialize() reads the unsettled record from the store.
    instance()->load();
}

int HFTreatsState::getTreats(std::string_view source) const {
    const auto found = _treats.find(source);
    return found != _treats.end() ? found->second : 0;
}

int HFTreatsState::total() const {
    // Three full balances add up to 6442450941, far beyond an int, so the sum is kept in 64 bits
    // and the result held at 2147483647.
    std::int64_t sum = 0;
    for (const std::string_view source : SOURCES) {
        sum += getTreats(source);
    }
    return clampToInt(sum);
}

void HFTreatsState::addTreats(int amount, std::string_view source, bool save) {
    SNOUTWICK_ASSERT(isSource(source), "treats are added to one of the SOURCES");
    SNOUTWICK_ASSERT(amount >= 0, "addTreats adds; spendTreats takes away");
    const auto balance = _treats.find(source);
    // Repeats the asserted conditions, so that a bad source or a negative amount changes nothing
    // even where the assert lets the call go on.
    if (balance == _treats.end() || amount < 0) {
        return;
    }
    // Taken before the balance changes, since the analytics events report the total as it was.
    const int totalBefore = total();
    // Cut to the room that is left, so the sum below can't overflow. With 2147483640 held, adding
    // 100 becomes adding 7, and 7 is also what the events and the signal report. An amount of 0 is
    // still reported and announced.
    amount = std::min(amount, INT_MAX - balance->second);
    balance->second += amount;
    if (save) {
        this->save();
    }

    if (const auto events = flurryAnalytics()) {
        if (source == AWARDED) {
            events->logEvent("treatsAwarded", std::nullopt,
                             {{"amount", amount}, {"totalBefore", totalBefore}});
        } else if (source == EARNED) {
            events->logEvent("treatsEarned", std::nullopt,
                             {{"amount", amount}, {"totalBefore", totalBefore}});
        } else {
            events->logEvent("treatsTapjoy", std::nullopt, {{"amount", amount}});
        }
    }
    if (source == TAPJOY) {
        if (const auto levels = analytics()) {
            levels->globalEvent(tapjoyTreatsEventName(amount));
        }
    }
    if (const auto events = flurryAnalytics()) {
        events->logEvent("addTreats", std::nullopt,
                         {{"source", std::string(source)}, {"amount", amount}, {"totalBefore", totalBefore}});
    }
    // Dispatched last, so a listener that calls getTreats() or total() reads the new balance.
    if (const Signal* change = signal(CURRENCY_CHANGE)) {
        change->dispatch(amount, std::string(source));
    }
}

void HFTreatsState::spendTreats(int amount, std::string_view source, bool save) {
    SNOUTWICK_ASSERT(isSource(source), "treats are spent from one of the SOURCES");
    const auto balance = _treats.find(source);
    if (balance == _treats.end()) {
        return;
    }
    // A negative amount becomes 0 and a larger one the whole balance: spending 50 of 30 takes 30
    // and announces -30. The balance is never negative, so the bounds of the clamp are in order.
    amount = std::clamp(amount, 0, balance->second);
    balance->second -= amount;
    if (save) {
        this->save();
    }
    if (const Signal* change = signal(CURRENCY_CHANGE)) {
        change->dispatch(-amount, std::string(source));
    }
}

void HFTreatsState::setTotal(int newTotal, std::string_view source, bool save) {
    // In 64 bits, because a very negative newTotal minus the current total would not fit an int.
    const std::int64_t difference = static_cast<std::int64_t>(newTotal) - total();
    if (difference > 0) {
        addTreats(clampToInt(difference), source, false);
    } else {
        std::int64_t toDrain = -difference;
        // With 20 earned, 10 awarded and 5 tapjoy, setTotal(12) has 23 to drain: 20 come from
        // earned, 3 from awarded and none from tapjoy. Each source that gives something sends its
        // own signal, so listeners see the steps in between. A negative target empties all three.
        for (const std::string_view from : {EARNED, AWARDED, TAPJOY}) {
            const int taken = static_cast<int>(std::min<std::int64_t>(getTreats(from), toDrain));
            // A source that holds nothing gives nothing and announces nothing.
            if (taken > 0) {
                spendTreats(taken, from, false);
                toDrain -= taken;
            }
        }
    }
    if (save) {
        this->save();
    }
}

void HFTreatsState::save() {
    for (const std::string_view source : SOURCES) {
        // Set without a flush, so that the single flush below writes the three balances together.
        SaveGame::setData(SAVE_PATH, std::string(source), getTreats(source), false);
    }
    SaveGame::flush();
}

void HFTreatsState::onTapPoints() {
    const std::string currency(CURRENCY_NAME);
    const int points = TapJoy::getCurrency(currency);
    if (points <= 0) {
        return;
    }
    // Written with the credit in one flush: a run that ends between the two could otherwise credit
    // the same points again next time.
    recordUnsettled(clampToInt(static_cast<std::int64_t>(TapJoy::unsettledPoints(currency)) + points), false);
    // The save flag must stay true: the unsettled record above was set without a flush, and the
    // flush in save() writes it along with the new balance. With 5 points unsettled and 20
    // reported, the store then holds 25 unsettled and 20 more tapjoy treats.
    addTreats(points, TAPJOY, true);
    // Comes after the credit is stored, so the points are not given up at the network before the
    // player has them.
    TapJoy::spendCurrency(currency, points);
}

void HFTreatsState::tapjoy_unsettledHandler() {
    const int unsettled = TapJoy::unsettledPoints(std::string(CURRENCY_NAME));
    // Skips the flush when the store already agrees, as when the wrapper's count reaches the
    // figure onTapPoints() wrote in advance.
    if (unsettled != savedUnsettled()) {
        recordUnsettled(unsettled, true);
    }
}

void HFTreatsState::recordUnsettled(int points, bool flush) {
    // Zero is kept as a missing key, which savedUnsettled() reads as 0.
    if (points > 0) {
        SaveGame::setData(SAVE_PATH, std::string(KEY_TAPJOY_UNSETTLED), points, flush);
    } else {
        SaveGame::unsetData(SAVE_PATH, std::string(KEY_TAPJOY_UNSETTLED), flush);
    }
}

} // namespace state
