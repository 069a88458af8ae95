#include "runtime/audio/WavDecoder.hpp"

#include <cstddef>
#include <cstdint>

// Any bytes: a sound or an error, never a crash or a read outside the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = runtime::audio::WavDecoder::decode({reinterpret_cast<const std::byte*>(data), size});
    if (result && result.sound->int16Samples().size() !=
                      static_cast<std::size_t>(result.sound->frameCount() * result.sound->channels())) {
        __builtin_trap();
    }
    return 0;
}
