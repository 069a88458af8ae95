#include "core/display/Delivery.hpp"

#include "core/utils/MathUtils.hpp"

#include <algorithm>
#include <utility>

namespace core::display {

std::vector<DeliveryPtr>& Delivery::inProgress() {
    // Never destroyed: deliveries still flying at exit must not outlive the display they draw into.
    static auto* deliveries = new std::vector<DeliveryPtr>();
    return *deliveries;
}

void Delivery::initialize() {
    ImageCarrier::initialize();
    inProgress().push_back(sharedAs<Delivery>());
}

void Delivery::registerMovementTypes() {
    setMovementTypeTweenParams(MOVEMENT_ELASTIC, MovementParams::timed("Quad.easeOut", 1));
    setMovementTypeTweenParams(MOVEMENT_SAILING, MovementParams::timed("Quad.easeInOut", 2.5));
}

void Delivery::startDelivery(double targetX, double targetY, std::string_view movement, double time) {
    // Marked before the move, so that a flight that ends at once lands like any other instead of
    // staying in progress with nobody to end it.
    if (_isShutDown) {
        return;
    }
    _inDelivery = true;
    moveTo(utils::MathUtils::toInt32(targetX), utils::MathUtils::toInt32(targetY), movement, time);
}

void Delivery::arrive() {
    if (_inDelivery) {
        land();
    }
}

void Delivery::land() {
    const DeliveryPtr keep = sharedAs<Delivery>();
    // Taken first: a callback that lands all deliveries must not run this one again.
    if (const Callback callback = std::exchange(_callback, nullptr)) {
        callback();
    }
    shutdown();
}

void Delivery::shutdown() {
    if (_isShutDown) {
        return;
    }
    const DeliveryPtr keep = sharedAs<Delivery>();
    _isShutDown = true;
    _inDelivery = false;
    freeImage();
    _callback = nullptr;
    ImageCarrier::shutdown();
    auto& deliveries = inProgress();
    deliveries.erase(std::remove(deliveries.begin(), deliveries.end(), keep), deliveries.end());
}

bool Delivery::deliveriesInProgress() {
    return !inProgress().empty();
}

void Delivery::finalizeDeliveries() {
    const std::vector<DeliveryPtr> snapshot = inProgress();
    for (const DeliveryPtr& delivery : snapshot) {
        // One landed by an earlier callback is not landed again.
        if (!delivery->_isShutDown) {
            delivery->land();
        }
    }
}

void Delivery::cancelDeliveries() {
    const std::vector<DeliveryPtr> snapshot = inProgress();
    for (const DeliveryPtr& delivery : snapshot) {
        delivery->shutdown();
    }
}

} // namespace core::display
