#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace core::resource {

// Raw content bytes. Shared and immutable: a resource hands its bytes on without copying them.
using ByteArray = std::vector<std::byte>;
using ByteArrayPtr = std::shared_ptr<const ByteArray>;

} // namespace core::resource
