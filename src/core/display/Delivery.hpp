#pragma once

#include "core/display/ImageCarrier.hpp"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace core::display {

class Delivery;
using DeliveryPtr = std::shared_ptr<Delivery>;

// Flies one view to a target, runs a callback on arrival and shuts itself down (found objects flying
// to the progress meter, treats flying to the trick bar). Used once; every delivery is in progress
// from its construction to its shutdown, so that a game can wait for, land or cancel all of them.
//
// Make it with runtime::memory::create<Delivery>(), set its image, jump it to the start (moveTo
// without a type), resize it to the image, set the callback, put it on the stage and startDelivery.
// A flight that ends at once (no movement type, a type not in the table because the delivery is off
// the stage, a time of 0, or the target it stands on) lands at once: the callback runs before
// startDelivery returns.
class Delivery : public ImageCarrier {
public:
    using Callback = std::function<void()>;

    // Quadratic ease-out, 1 s unless the flight gives its own time.
    static constexpr std::string_view MOVEMENT_ELASTIC = "elastic";
    // Quadratic ease-in-out, 2.5 s unless the flight gives its own time.
    static constexpr std::string_view MOVEMENT_SAILING = "sailing";

    bool trackGarbage() const override { return true; }

    // None allowed.
    void setCallback(Callback callback) { _callback = std::move(callback); }
    bool inDelivery() const { return _inDelivery; }

    // Flies to (x, y), cut to whole pixels, by the movement type; a NaN time takes the type's own.
    void startDelivery(double x, double y, std::string_view movement = {}, double time = NaN);

    // Releases the image, drops the callback and leaves the deliveries in progress.
    void shutdown() override;

    static bool deliveriesInProgress();
    // Lands every delivery in progress now (started or not): its callback when it has one, then its
    // shutdown. Deliveries made by those callbacks are left flying.
    static void finalizeDeliveries();
    // Shuts every delivery in progress down without its callback.
    static void cancelDeliveries();

protected:
    friend class runtime::memory::Construction;

    Delivery() = default;
    // Joins the deliveries in progress.
    void initialize() override;

    void arrive() override;
    void registerMovementTypes() override;
    // A pooled view goes back to its pool.
    void dropImage(Sprite& image) override { image.release(); }

private:
    // Runs the callback (at most once) and shuts the delivery down.
    void land();

    static std::vector<DeliveryPtr>& inProgress();

    bool _inDelivery = false;
    bool _isShutDown = false;
    Callback _callback;
};

} // namespace core::display
