#pragma once

#include "core/resource/Resource.hpp"
#include "core/resource/ResourceRegistry.hpp"

namespace core::resource {

// A decoded sound for the sound player. Built-in sounds are WAV files ("sounds/<name>.wav"). Override
// files keep the ".mp3" name of the override folder but must hold WAV bytes: a file that does not
// decode as WAV falls back to the built-in sound.
class SoundResource : public Resource {
public:
    using SoundPtr = ResourceObject::SoundPtr;

    static std::shared_ptr<SoundResource> register_(const std::string& name, ResourceClass defaultClass = {},
                                                    std::optional<std::string> overrideUrl = std::nullopt,
                                                    bool overrideRequired = false);
    static std::shared_ptr<SoundResource> getSoundResource(const std::string& name);
    static SoundPtr getSoundAsset(const std::string& name);
    static const std::vector<std::string>& getRegisteredSounds();

    std::string kindName() const override { return "SoundResource"; }

    // Stored as the object, which is kept, and taken as the sound (null when it is no sound).
    void setObject(ResourceObject object) override;
    void dispose() override;

protected:
    friend class runtime::memory::Construction;
    using Resource::Resource;

    const SoundPtr& soundAsset() const { return _sound; }

    std::string defaultOverrideUrlFolder() const override { return "sounds/"; }
    std::string defaultOverrideUrlExtension() const override { return "mp3"; }
    // The file read is decoded into a sound; bytes that are no sound fail like an unreadable file.
    void urlLoader_completeHandler(ByteArrayPtr bytes) override;

private:
    static ResourceRegistry<SoundResource>& registry();

    SoundPtr _sound;
};

} // namespace core::resource
