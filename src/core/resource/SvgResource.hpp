#pragma once

#include "core/resource/BinaryResource.hpp"
#include "core/resource/IImageResource.hpp"
#include "core/resource/ResourceRegistry.hpp"
#include "core/resource/VectorMovie.hpp"
#include "runtime/svg/SvgDocument.hpp"

namespace core::resource {

// SVG text handed to the SVG renderer. The application's configuration keeps this kind switched off
// (nothing registers to it), but it works when switched on: a document counts as loading from the
// start of its parsing until the renderer has rendered it, and one that has not rendered within
// RENDER_TIMEOUT_MS of parsing is given up.
class SvgResource : public BinaryResource, public IImageResource {
public:
    static constexpr double RENDER_TIMEOUT_MS = 5000;

    static std::shared_ptr<SvgResource> register_(const std::string& name, ResourceClass defaultClass = {},
                                                  std::optional<std::string> overrideUrl = std::nullopt,
                                                  bool overrideRequired = false);
    static std::shared_ptr<SvgResource> getSvgResource(const std::string& name);
    static runtime::svg::SvgDocumentPtr getSvg(const std::string& name);
    static const std::vector<std::string>& getRegisteredSvgs();

    // The renderer's processing: documents parsed before it starts wait for it (or their timeout).
    // The root starts it only when its configuration supports SVG.
    static void startRenderer();
    static bool isRendererStarted() { return _rendererStarted; }

    std::string kindName() const override { return "SvgResource"; }

    const runtime::svg::SvgDocumentPtr& svg() const { return _document; }

    // The bytes are taken out of the object and parsed as UTF-8 SVG text into a new document.
    void setObject(ResourceObject object) override;
    void dispose() override;

    runtime::display::DisplayObjectPtr displayObject() const override { return _display; }
    // Both are the document's own bounds: the extent of its drawing.
    runtime::display::Rectangle contentBounds() const override;
    runtime::display::Rectangle viewBounds() const override { return contentBounds(); }

protected:
    friend class runtime::memory::Construction;
    using BinaryResource::BinaryResource;

    std::string defaultOverrideUrlFolder() const override { return "images/"; }
    std::string defaultOverrideUrlExtension() const override { return "svg"; }

    virtual void svg_parseCompleteHandler();
    virtual void svg_renderedHandler();
    virtual void svg_timeoutHandler();

private:
    static ResourceRegistry<SvgResource>& registry();
    void requestRender();
    // Runs the handler as an event, unless the wait it belongs to has ended by then.
    void postWhileWaiting(void (SvgResource::*handler)());
    void dropDocument();

    static inline bool _rendererStarted = false;
    // Documents parsed while the renderer was not running, waiting for it.
    static std::vector<std::weak_ptr<SvgResource>>& waitingForRenderer();

    runtime::svg::SvgDocumentPtr _document;
    VectorMoviePtr _display;
    // The document's parsing or rendering in progress; 0 when there is none.
    LoadingQueue::Ticket _svgTicket = 0;
};

} // namespace core::resource
