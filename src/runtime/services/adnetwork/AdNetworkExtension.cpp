#include "runtime/services/adnetwork/AdNetworkExtension.hpp"

#include "runtime/services/adnetwork/LocalAdNetworkExtension.hpp"
#include "runtime/time/Timeouts.hpp"

namespace runtime::services::adnetwork {

namespace {

std::shared_ptr<AdNetworkExtension>& installed() {
    static std::shared_ptr<AdNetworkExtension> extension;
    return extension;
}

} // namespace

std::shared_ptr<AdNetworkExtension> AdNetworkExtension::instance() {
    if (!installed()) {
        installed() = std::make_shared<LocalAdNetworkExtension>();
    }
    return installed();
}

void AdNetworkExtension::setInstance(std::shared_ptr<AdNetworkExtension> extension) {
    installed() = std::move(extension);
}

void AdNetworkExtension::cancelNotices() {
    for (const time::TimeoutId id : _pending) {
        time::Timeouts::clearTimeout(id);
    }
    _pending.clear();
}

void AdNetworkExtension::postNotice(const AdNetworkEvent& notice, double delayMs) {
    // The timeout holds the extension weakly: a notice of an extension that is gone is dropped, so
    // the timeouts never need clearing when an extension goes (not even at the end of the process).
    const std::weak_ptr<AdNetworkExtension> weak = sharedAs<AdNetworkExtension>();
    const auto id = std::make_shared<time::TimeoutId>(0);
    *id = time::Timeouts::setTimeout(delayMs, [weak, notice, id] {
        const std::shared_ptr<AdNetworkExtension> self = weak.lock();
        if (!self) {
            return;
        }
        self->_pending.erase(*id);
        AdNetworkEvent delivered = notice;
        self->dispatchEvent(delivered);
    });
    _pending.insert(*id);
}

} // namespace runtime::services::adnetwork
