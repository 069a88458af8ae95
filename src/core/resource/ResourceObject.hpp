#pragma once

#include "core/resource/ByteArray.hpp"
#include "runtime/display/BitmapData.hpp"

#include <memory>
#include <variant>

namespace runtime::display {
class DisplayObject;
}
namespace runtime::audio {
class SoundData;
}

namespace core::resource {

// The content a resource was last given: nothing, raw bytes, a decoded raster picture, a display
// object (a vector movie) or a decoded sound. Each kind accepts only some of these and refuses the
// rest, so the type has to stay visible instead of being erased.
class ResourceObject {
public:
    using DisplayObjectPtr = std::shared_ptr<runtime::display::DisplayObject>;
    using SoundPtr = std::shared_ptr<const runtime::audio::SoundData>;

    ResourceObject() = default;
    ResourceObject(ByteArrayPtr bytes)
        : _value(orNone(std::move(bytes))) {}
    ResourceObject(runtime::display::BitmapDataPtr bitmap)
        : _value(orNone(std::move(bitmap))) {}
    ResourceObject(DisplayObjectPtr displayObject)
        : _value(orNone(std::move(displayObject))) {}
    ResourceObject(SoundPtr sound)
        : _value(orNone(std::move(sound))) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(_value); }
    explicit operator bool() const { return !isNone(); }

    // Each gives null when the object holds something else.
    ByteArrayPtr bytes() const { return get<ByteArrayPtr>(); }
    runtime::display::BitmapDataPtr bitmapData() const { return get<runtime::display::BitmapDataPtr>(); }
    DisplayObjectPtr displayObject() const { return get<DisplayObjectPtr>(); }
    SoundPtr sound() const { return get<SoundPtr>(); }

private:
    using Value = std::variant<std::monostate, ByteArrayPtr, runtime::display::BitmapDataPtr,
                               DisplayObjectPtr, SoundPtr>;

    template <class Pointer>
    static Value orNone(Pointer pointer) {
        if (!pointer) {
            return std::monostate{};
        }
        return pointer;
    }

    template <class Pointer>
    Pointer get() const {
        const auto* held = std::get_if<Pointer>(&_value);
        return held ? *held : Pointer{};
    }

    Value _value;
};

} // namespace core::resource
