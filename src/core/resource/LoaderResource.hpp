#pragma once

#include "core/resource/BinaryResource.hpp"

namespace core::resource {

// Bytes turned into display content: an override file is read, then decoded by the platform's
// display loader into a bitmap or a vector movie. The picture kinds build on it.
class LoaderResource : public BinaryResource {
public:
    // Whether content decoded from override bytes may carry executable code. Our pictures are data
    // only, so this permission is passed on but nothing decoded ever runs.
    static bool allowCodeImport() { return _allowCodeImport; }
    static void setAllowCodeImport(bool allow) { _allowCodeImport = allow; }

    std::string kindName() const override { return "LoaderResource"; }

protected:
    friend class runtime::memory::Construction;
    using BinaryResource::BinaryResource;

    // The read has ended: its bytes go to a display loader.
    void urlLoader_completeHandler(ByteArrayPtr bytes) final;
    void loadFromOverrideUrl_failHandler() override;

    virtual void createLoader(ByteArrayPtr bytes);
    virtual void destroyLoader();
    // Offers the decoded content as the object; when the kind kept nothing of it, the resource loads
    // from its default class instead. Then the loader ends.
    virtual void loader_completeHandler(ResourceObject content);
    // Whether the resource holds usable content (the kinds: what they took out of the object).
    virtual bool holdsContent() const { return !object().isNone(); }
    virtual void loader_securityErrorHandler();
    virtual void loader_ioErrorHandler();

private:
    static inline bool _allowCodeImport = false;

    // The display loader in progress; 0 when there is none.
    LoadingQueue::Ticket _loaderTicket = 0;
};

} // namespace core::resource
