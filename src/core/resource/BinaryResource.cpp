/*
 * Takes the object's bytes once and remembers the result, even a null one, until dropped.
 */
#include "core/resource/BinaryResource.hpp"

namespace core::resource {

ByteArrayPtr BinaryResource::byteArray() {
    if (!_bytes) {
        _bytes = object().bytes();
        dropObject();
    }
    return *_bytes;
}

void BinaryResource::dispose() {
    dropBytes();
    Resource::dispose();
}

} // namespace core::resource
