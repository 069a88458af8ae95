#pragma once

#include "core/resource/Resource.hpp"

#include <optional>

namespace core::resource {

// Raw bytes: the built-in file or the override file as read.
class BinaryResource : public Resource {
public:
    std::string kindName() const override { return "BinaryResource"; }

    // The first request takes the object as bytes (null when it holds none) and drops the object;
    // later requests give the same bytes.
    ByteArrayPtr byteArray();
    void dispose() override;

protected:
    friend class runtime::memory::Construction;
    using Resource::Resource;

    // Forgets the bytes taken, so that the next request takes the object again.
    void dropBytes() { _bytes.reset(); }
    // Lets go of the bytes taken; later requests give none.
    void releaseBytes() { _bytes = ByteArrayPtr{}; }

private:
    std::optional<ByteArrayPtr> _bytes;
};

} // namespace core::resource
