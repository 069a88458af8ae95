/*
 * Takes an override file from raw bytes to display content through the platform's decoder, which
 * answers by callback. The end of the read starts createLoader(), which puts the decode in flight
 * under a ticket. Success leads to loader_completeHandler(); an error or a timeout leads to
 * loadFromOverrideUrl_failHandler(), which ends the loader before the base class carries on.
 */
#include "core/resource/LoaderResource.hpp"

#include "core/resource/ResourcePlatform.hpp"

namespace core::resource {

void LoaderResource::urlLoader_completeHandler(ByteArrayPtr bytes) {
    destroyUrlLoader();
    createLoader(std::move(bytes));
}

void LoaderResource::loadFromOverrideUrl_failHandler() {
    destroyLoader();
    BinaryResource::loadFromOverrideUrl_failHandler();
}

void LoaderResource::createLoader(ByteArrayPtr bytes) {
    auto resource = sharedAs<LoaderResource>();
    _loaderTicket = enterInFlight([resource] { resource->loader_ioErrorHandler(); });
    // Callbacks compare this copy with the member: once the member has moved from 7 to 8, an
    // answer for 7 is ignored.
    const auto ticket = _loaderTicket;
    ResourcePlatform::current()->decodeDisplayContent(
        std::move(bytes), _allowCodeImport,
        [resource, ticket](ResourceObject content) {
            if (resource->_loaderTicket == ticket) {
                resource->loader_completeHandler(std::move(content));
            }
        },
        [resource, ticket](ResourcePlatform::Error error) {
            if (resource->_loaderTicket != ticket) {
                return;
            }
            if (error == ResourcePlatform::Error::Security) {
                resource->loader_securityErrorHandler();
            } else {
                resource->loader_ioErrorHandler();
            }
        });
}

void LoaderResource::destroyLoader() {
    leaveInFlight(_loaderTicket);
}

void LoaderResource::loader_completeHandler(ResourceObject content) {
    // Set before the content is offered, because setObject() may overwrite it, as BitmapResource
    // does with SOURCE_INVALID.
    setSource(SOURCE_OVERRIDEURL);
    setObject(std::move(content));
    if (!holdsContent()) {
        loadFromDefaultClass();
    }
    destroyLoader();
}

void LoaderResource::loader_securityErrorHandler() {
    loadFromOverrideUrl_failHandler();
}

void LoaderResource::loader_ioErrorHandler() {
    loadFromOverrideUrl_failHandler();
}

} // namespace core::resource
