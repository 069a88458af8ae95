/*
 * Parses SVG bytes into a document and a movie, then tracks them through two waits, parsing and
 * rendering, both held in _svgTicket. setObject() starts the first wait, and
 * svg_parseCompleteHandler() exchanges it for the second. Documents parsed before startRenderer()
 * queue as weak pointers until it runs. Steps are posted as platform events, so none runs inside
 * the call that requested it.
 */
#include "core/resource/SvgResource.hpp"

#include "core/resource/ResourcePlatform.hpp"

namespace core::resource {

ResourceRegistry<SvgResource>& SvgResource::registry() {
    static ResourceRegistry<SvgResource> resources;
    return resources;
}

std::vector<std::weak_ptr<SvgResource>>& SvgResource::waitingForRenderer() {
    static std::vector<std::weak_ptr<SvgResource>> waiting;
    return waiting;
}

std::shared_ptr<SvgResource> SvgResource::register_(const std::string& name, ResourceClass defaultClass,
                                                    std::optional<std::string> overrideUrl,
                                                    bool overrideRequired) {
    return registry().create(name, std::move(defaultClass), std::move(overrideUrl), overrideRequired);
}

std::shared_ptr<SvgResource> SvgResource::getSvgResource(const std::string& name) {
    return registry().find(name);
}

runtime::svg::SvgDocumentPtr SvgResource::getSvg(const std::string& name) {
    auto resource = registry().find(name);
    return resource ? resource->svg() : nullptr;
}

const std::vector<std::string>& SvgResource::getRegisteredSvgs() {
    return registry().names();
}

void SvgResource::startRenderer() {
    if (_rendererStarted) {
        return;
    }
    _rendererStarted = true;
    // The list is taken out whole, then cleared because a moved-from vector has no guaranteed
    // contents. Weak entries whose resource is gone are skipped.
    auto waiting = std::move(waitingForRenderer());
    waitingForRenderer().clear();
    for (const auto& entry : waiting) {
        if (auto resource = entry.lock()) {
            resource->requestRender();
        }
    }
}

void SvgResource::setObject(ResourceObject object) {
    BinaryResource::setObject(std::move(object));
    // This copy of the pointer keeps the bytes for the parser after the resource drops its own.
    const auto bytes = byteArray();
    dropBytes();
    dropObject();
    if (!bytes) {
        return;
    }
    // A wait left from an earlier object ends before the new document gets its own ticket.
    leaveInFlight(_svgTicket);
    _document = runtime::svg::SvgDocument::fromBytes(*bytes);
    _display = VectorMovie::create(_document, false);
    auto resource = sharedAs<SvgResource>();
    _svgTicket = enterInFlight([resource] { resource->svg_timeoutHandler(); });
    postWhileWaiting(&SvgResource::svg_parseCompleteHandler);
}

void SvgResource::postWhileWaiting(void (SvgResource::*handler)()) {
    auto resource = sharedAs<SvgResource>();
    // The ticket is captured at posting time. If an event is posted under ticket 7 and a new
    // object brings ticket 8 before delivery, the comparison fails and the old event does nothing
    // to the new document.
    const auto ticket = _svgTicket;
    ResourcePlatform::current()->post([resource, ticket, handler] {
        if (resource->_svgTicket == ticket) {
            (resource.get()->*handler)();
        }
    });
}

void SvgResource::svg_parseCompleteHandler() {
    leaveInFlight(_svgTicket);
    if (!_document || !_document->valid()) {
        // Text that is no SVG never renders: give it up now rather than at the timeout.
        dropDocument();
        return;
    }
    auto resource = sharedAs<SvgResource>();
    // Rendering gets a fresh ticket, so its 5000 ms count from here, including time spent queued
    // for the renderer.
    _svgTicket = enterInFlight([resource] { resource->svg_timeoutHandler(); }, RENDER_TIMEOUT_MS);
    if (_rendererStarted) {
        requestRender();
    } else {
        waitingForRenderer().push_back(resource);
    }
}

void SvgResource::requestRender() {
    // A queued document may have timed out before the renderer started; its ticket is then 0 and
    // there is nothing to render.
    if (_svgTicket != 0) {
        postWhileWaiting(&SvgResource::svg_renderedHandler);
    }
}

void SvgResource::svg_renderedHandler() {
    leaveInFlight(_svgTicket);
}

void SvgResource::svg_timeoutHandler() {
    _svgTicket = 0;
    dropDocument();
}

void SvgResource::dropDocument() {
    _document.reset();
    _display.reset();
}

void SvgResource::dispose() {
    dropDocument();
    BinaryResource::dispose();
}

runtime::display::Rectangle SvgResource::contentBounds() const {
    return _display ? _display->getBounds(_display.get()) : runtime::display::Rectangle{};
}

} // namespace core::resource
