/*
 * Takes a resource from creation to content. initialize starts the load or queues it for
 * stepLoading; startLoading then tries the override address and falls back to the built-in content
 * when there is no address, the path is refused, or the read fails or times out. Loads in flight
 * are tickets in the shared LoadingQueue, and a read's callbacks act only while their ticket is
 * the current one.
 */
#include "core/resource/Resource.hpp"

#include "core/resource/OverrideAddress.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "runtime/time/Clock.hpp"

namespace core::resource {

namespace {

double now() {
    return runtime::time::Clock::current().millisecondsSinceStart();
}

} // namespace

Resource::Resource(std::string name, ResourceClass defaultClass, std::optional<std::string> overrideUrl,
                   bool overrideRequired)
    : _name(std::move(name))
    , _defaultClass(std::move(defaultClass))
    , _overrideUrl(std::move(overrideUrl))
    , _overrideRequired(overrideRequired) {}

void Resource::setLocalDocumentsSubdirectory(std::string folder) {
    _localDocumentsSubdirectory = std::move(folder);
}

int Resource::loadingCount() {
    const auto& queue = LoadingQueue::instance();
    return static_cast<int>(queue.queuedCount() + queue.inFlightCount());
}

void Resource::stepLoading(int budgetMs, int maxInFlight) {
    // Delivery comes first, so that work already completed is not expired as overdue and its place
    // in flight is free for the loop below.
    ResourcePlatform::current()->deliverEvents();
    auto& queue = LoadingQueue::instance();
    queue.expireOverdue(now());

    const double start = now();
    // maxInFlight is tested for being positive before the cast, which would turn a negative value
    // into a huge limit.
    while (queue.queuedCount() > 0 && maxInFlight > 0 &&
           queue.inFlightCount() < static_cast<std::size_t>(maxInFlight) && now() - start <= budgetMs) {
        queue.takeNext()->startLoading();
    }
}

void Resource::initialize() {
    // Forcing changes only the time of the load: startLoading still asks for an override address.
    if (forceImmediateLoad() || _overrideUrl == NO_OVERRIDE_URL) {
        startLoading();
    } else {
        LoadingQueue::instance().enqueue(sharedAs<Resource>());
    }
}

void Resource::startLoading() {
    const auto address = overrideUrl();
    if (!address) {
        loadFromOverrideUrl_failHandler();
        return;
    }
    loadFromOverrideUrl(*address);
}

void Resource::setObject(ResourceObject object) {
    _object = std::move(object);
}

void Resource::dispose() {
    dropObject();
}

void Resource::loadFromDefaultClass() {
    if (!_defaultClass) {
        return;
    }
    if (refusesContent(_defaultClass.content())) {
        // What setObject would make of it, without building content only to throw it away.
        _source = SOURCE_INVALID;
        return;
    }
    // Set before setObject, because a kind may read it there, as MovieResource does. It stays set
    // when construction fails; loadFailure tells the two cases apart.
    _source = SOURCE_DEFAULTCLASS;
    ResourceClass::Built built = _defaultClass.construct();
    if (!built) {
        // Missing or broken built-in content leaves the resource as it was; the views that show it
        // fall back to their placeholders.
        _loadFailure = built.error();
        return;
    }
    _loadFailure.clear();
    setObject(std::move(built).value());
}

std::optional<std::string> Resource::overrideUrl() const {
    if (!_allowOverrides && !_overrideRequired) {
        return std::nullopt;
    }
    if (_overrideUrl == NO_OVERRIDE_URL) {
        return std::nullopt;
    }
    if (!_overrideUrl) {
        return defaultOverrideUrl();
    }
    return _overrideUrl;
}

std::string Resource::defaultOverrideUrl() const {
    return OverrideAddress::defaultAddress(defaultOverrideUrlFolder(), _name, defaultOverrideUrlExtension());
}

void Resource::loadFromOverrideUrl(const std::string& address) {
    const auto file = OverrideAddress::resolve(ResourcePlatform::current()->documentsFolder(),
                                               _localDocumentsSubdirectory, address);
    if (!file) {
        loadFromOverrideUrl_failHandler();
        return;
    }
    createUrlLoader(*file);
}

void Resource::loadFromOverrideUrl_failHandler() {
    // Clears the ticket first, so an answer that still comes from the abandoned read is ignored.
    // Without a read in progress this does nothing.
    destroyUrlLoader();
    loadFromDefaultClass();
}

void Resource::createUrlLoader(const std::filesystem::path& file) {
    auto resource = sharedAs<Resource>();
    // The ticket is stored before the read begins, so the callbacks find it whenever they run.
    // They hold the resource, which therefore outlives its read.
    _readTicket = enterInFlight([resource] { resource->loadFromOverrideUrl_failHandler(); });
    const auto ticket = _readTicket;
    ResourcePlatform::current()->readFile(
        file,
        [resource, ticket](ByteArrayPtr bytes) {
            if (resource->_readTicket == ticket) {
                resource->urlLoader_completeHandler(std::move(bytes));
            }
        },
        [resource, ticket](ResourcePlatform::Error) {
            if (resource->_readTicket == ticket) {
                resource->loadFromOverrideUrl_failHandler();
            }
        });
}

void Resource::destroyUrlLoader() {
    leaveInFlight(_readTicket);
}

void Resource::urlLoader_completeHandler(ByteArrayPtr bytes) {
    _source = SOURCE_OVERRIDEURL;
    // The read leaves flight only after setObject: a kind that starts a further load there has
    // entered it by then, and loadingCount doesn't drop to zero in between.
    setObject(ResourceObject(std::move(bytes)));
    destroyUrlLoader();
}

LoadingQueue::Ticket Resource::enterInFlight(std::function<void()> onTimeout, double timeoutMs) {
    return LoadingQueue::instance().enterInFlight(loadingId(), now() + timeoutMs, std::move(onTimeout));
}

// Takes the ticket by reference and zeroes it, so ending the same load twice is harmless.
void Resource::leaveInFlight(LoadingQueue::Ticket& ticket) {
    if (ticket != 0) {
        LoadingQueue::instance().leaveInFlight(ticket);
        ticket = 0;
    }
}

} // namespace core::resource
