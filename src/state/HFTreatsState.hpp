#pragma once

#include "core/display/Sprite.hpp"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace state {

// The player's treats, one balance per source, kept in the save store under "HFTreatsState" (one key
// per source). Every change is announced on the signal CURRENCY_CHANGE (the signed amount and the
// source) after it has happened; additions are reported to the analytics services. The advertising
// network's points of the currency "Treats" become "tapjoy" treats as soon as the network reports
// them, and are spent at the network at once.
//
// One process-wide object, reached through instance(); it is never placed on the stage and is a
// Sprite only for its named signals and the analytics accessors.
//
// Points credited here whose spend the network has not confirmed are recorded in the same store
// (KEY_TAPJOY_UNSETTLED) with the credit itself, and handed back to the advertising wrapper when the
// next run starts: a run that ends before the network answers the spend does not credit those points
// again when the network still reports them.
class HFTreatsState : public core::display::Sprite {
public:
    static constexpr std::string_view CURRENCY_CHANGE = "CURRENCY_CHANGE";
    // The advertising network's currency whose points become treats.
    static constexpr std::string_view CURRENCY_NAME = "Treats";

    static constexpr std::string_view AWARDED = "awarded";
    static constexpr std::string_view EARNED = "earned";
    static constexpr std::string_view TAPJOY = "tapjoy";
    // Loading, saving and the total walk the sources in this order.
    static constexpr std::array<std::string_view, 3> SOURCES = {AWARDED, EARNED, TAPJOY};

    static constexpr std::string_view SAVE_PATH = "HFTreatsState";
    static constexpr std::string_view KEY_TAPJOY_UNSETTLED = "tapjoyUnsettled";

    // The treats state; the first read creates it (loading the balances and subscribing to the
    // network's points). Nothing is logged while it is created, so it may come before the analytics.
    static std::shared_ptr<HFTreatsState> instance();
    static std::string savePath() { return std::string(SAVE_PATH); }
    static bool isSource(std::string_view name);

    // Removes every balance from the save store, flushes and has the instance reload (all 0), without
    // a signal. The record of unconfirmed network points stays: those points were credited already.
    static void resetSaveData();

    // That source's balance; 0 for a name that is not a source.
    int getTreats(std::string_view source) const;
    // The sum of the balances.
    int total() const;

    // Adds a positive amount to one source (a balance holds at most the largest int), saves when
    // asked, reports the addition and announces it.
    void addTreats(int amount, std::string_view source, bool save);
    // Takes the amount from one source, at most its whole balance, saves when asked and announces it.
    void spendTreats(int amount, std::string_view source, bool save);
    // Brings the total to the given one: a rise is added to the source, a fall is drained from
    // earned, then awarded, then tapjoy, and no balance goes below 0.
    void setTotal(int total, std::string_view source = EARNED, bool save = false);
    // Writes the balances and flushes.
    void save();

    // The next instance() is made afresh from the save store, as in a new run: for the end of a run
    // in a process that may run the game again (tests).
    static void discardInstance();

protected:
    friend class runtime::memory::Construction;

    HFTreatsState() = default;
    void initialize() override;

private:
    void load();
    // The network reported points that nothing has taken yet.
    void onTapPoints();
    // The advertising wrapper's count of points taken and not confirmed changed.
    void tapjoy_unsettledHandler();
    void recordUnsettled(int points, bool flush);

    std::map<std::string, int, std::less<>> _treats;
};

} // namespace state
