/*
 * Keeps sounds in one registry by name and turns loaded override bytes into a decoded sound.
 * Lookups by name answer null for an unregistered name. Loaded bytes pass through the WAV decoder
 * and then setObject(), which fills the sound that getSoundAsset() hands out.
 */
#include "core/resource/SoundResource.hpp"

#include "runtime/audio/WavDecoder.hpp"

namespace core::resource {

ResourceRegistry<SoundResource>& SoundResource::registry() {
    static ResourceRegistry<SoundResource> resources;
    return resources;
}

std::shared_ptr<SoundResource> SoundResource::register_(const std::string& name, ResourceClass defaultClass,
                                                        std::optional<std::string> overrideUrl,
                                                        bool overrideRequired) {
    return registry().create(name, std::move(defaultClass), std::move(overrideUrl), overrideRequired);
}

std::shared_ptr<SoundResource> SoundResource::getSoundResource(const std::string& name) {
    return registry().find(name);
}

SoundResource::SoundPtr SoundResource::getSoundAsset(const std::string& name) {
    auto resource = registry().find(name);
    return resource ? resource->soundAsset() : nullptr;
}

const std::vector<std::string>& SoundResource::getRegisteredSounds() {
    return registry().names();
}

void SoundResource::setObject(ResourceObject object) {
    // Read the sound before the object is moved into the base class.
    _sound = object.sound();
    Resource::setObject(std::move(object));
}

void SoundResource::urlLoader_completeHandler(ByteArrayPtr bytes) {
    // Null bytes skip the decoder, which needs a real array, and go through the same check as a
    // decoding result.
    auto decoded = bytes ? runtime::audio::WavDecoder::decode(*bytes) : runtime::audio::WavDecoder::Result{};
    if (!decoded) {
        // Leaves before the source is marked as the override and before any sound is stored.
        loadFromOverrideUrl_failHandler();
        return;
    }
    setSource(SOURCE_OVERRIDEURL);
    setObject(ResourceObject(SoundPtr(std::move(decoded.sound))));
    destroyUrlLoader();
}

void SoundResource::dispose() {
    _sound.reset();
    Resource::dispose();
}

} // namespace core::resource
