/*
 * Starts the root with a loading screen and clears it once that screen reports completion. What is
 * shown goes through setView(), which shuts the old view down, places the new one below the end
 * marker and lays the root out. Frames, keys, size and position are passed on to the current view.
 * The marker has to be in a stage list before setView() can place a view there.
 */
#include "BootDocument.hpp"

#include "BootLoadingView.hpp"
#include "core/analytics/FlurryAnalyticsProxy.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "modules/notifications/DvLocalNotifications.hpp"
#include "runtime/app/LaunchOptions.hpp"

using core::display::ImageResource;
using core::display::Sprite;
using core::display::SpritePtr;

bool BootDocument::isDevBuild() const {
    return runtime::app::LaunchOptions::current().dev;
}

void BootDocument::initialize() {
    Document::initialize();
    // The content catalogue registers the logo with the rest of the shell's pictures; until it exists,
    // the loading screen registers its own, built in and loaded at once.
    ImageResource::register_(std::string(BootLoadingView::DEFAULT_IMAGE),
                             core::resource::ResourceClass::embedded(std::string(LOADING_LOGO_CONTENT)), true,
                             std::string(core::resource::Resource::NO_OVERRIDE_URL));
    const auto loading = runtime::memory::create<BootLoadingView>();
    // The listener is attached before the view is shown, so a completion reported while it is
    // being placed is not missed.
    loading->addEventListener(Event::COMPLETE, this, &BootDocument::loading_completeHandler);
    setView(loading);
}

void BootDocument::loading_completeHandler(Event&) {
    setView(nullptr);
}

std::shared_ptr<core::analytics::IFlurryAnalytics> BootDocument::createFlurryAnalytics() {
    const std::string type = analyticsType();
    if (type == "testflurry") {
        return core::analytics::FlurryAnalyticsProxy::createTestFlurryAnalytics();
    }
    if (type == "flurry") {
        return core::analytics::FlurryAnalyticsProxy::createFlurryAnalytics();
    }
    return Document::createFlurryAnalytics();
}

std::shared_ptr<core::notifications::ILocalNotifications> BootDocument::createLocalNotifications() {
    return std::make_shared<modules::notifications::DvLocalNotifications>();
}

void BootDocument::shutdown() {
    setView(nullptr);
    // The marker leaves the member before it is shut down, so code that runs meanwhile finds no
    // marker.
    if (_endMarker) {
        const SpritePtr marker = std::move(_endMarker);
        marker->shutdown();
    }
    Document::shutdown();
}

void BootDocument::addedToStageHandler(Event* event) {
    if (!_endMarker) {
        _endMarker = runtime::memory::create<Sprite>();
    }
    if (auto* parent = this->parent()) {
        parent->addChildAt(_endMarker, parent->getChildIndex(this) + 1);
    }
    Document::addedToStageHandler(event);
    stage_resizeHandler();
}

void BootDocument::enterFrameHandler(Event* event) {
    Document::enterFrameHandler(event);
    // The local copy keeps the view alive when its own frame handler leads to setView(nullptr).
    if (const SpritePtr view = _view) {
        view->enterFrameHandler();
    }
}

void BootDocument::stage_keyDownHandler(KeyboardEvent& event) {
    if (const SpritePtr view = _view) {
        view->stage_keyDownHandler(event);
    } else {
        Document::stage_keyDownHandler(event);
    }
}

void BootDocument::stage_keyUpHandler(KeyboardEvent& event) {
    if (const SpritePtr view = _view) {
        view->stage_keyUpHandler(event);
    } else {
        Document::stage_keyUpHandler(event);
    }
}

void BootDocument::resizeChildren() {
    // A root without a size yet leaves the view as it is; the next resize with both sides above 0
    // reaches it.
    if (_view && staticWidth() > 0 && staticHeight() > 0) {
        _view->resize(staticWidth(), staticHeight());
    }
}

void BootDocument::repositionChildren() {
    if (_view) {
        _view->reposition(x(), y());
    }
}

void BootDocument::setView(SpritePtr view) {
    if (_view) {
        const SpritePtr previous = std::move(_view);
        previous->shutdown();
    }
    _view = std::move(view);
    if (_view && _endMarker) {
        if (auto* parent = _endMarker->parent()) {
            // Inserting at the marker's index pushes the marker up: with the root at 0 and the
            // marker at 1, the view lands at 1 and the marker moves to 2.
            parent->addChildAt(_view, parent->getChildIndex(_endMarker.get()));
        }
    }
    resize(staticWidth(), staticHeight());
}
