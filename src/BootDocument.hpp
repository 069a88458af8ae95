#pragma once

#include "core/display/Document.hpp"
#include "core/display/LoadingView.hpp"
#include "core/display/Sprite.hpp"

#include <memory>
#include <string>
#include <string_view>

// The root of the program until the application object with its screens exists: the application's
// configuration and services, one view laid out over the whole root, and the loading screen shown
// from start until content has loaded, after which the stage stays empty.
//
// Make it with runtime::memory::create<BootDocument>(stage).
class BootDocument : public core::display::Document {
public:
    // Where the loading logo is built in.
    static constexpr std::string_view LOADING_LOGO_CONTENT = "images/gui/loading/snoutwick.svg";

    // The --dev launch option.
    bool isDevBuild() const override;
    // "flurry": the analytics service; "testflurry": the variant that sends nothing; anything else:
    // no event analytics.
    virtual std::string analyticsType() const { return "flurry"; }

    // The view and the end marker go, then the root's shutdown.
    void shutdown() override;

    // The marker above the root, the root's stage setup, then the layout to the stage's size.
    void addedToStageHandler(Event* event = nullptr) override;
    // The frame reaches the view after the root.
    void enterFrameHandler(Event* event = nullptr) override;
    // Keys go to the view when there is one, else to the root's handlers.
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;

    // The view gets the root's whole size and position.
    void resizeChildren() override;
    void repositionChildren() override;

    // Shuts the previous view down, puts the new one into the stage list directly below the end
    // marker and lays the root out again.
    void setView(core::display::SpritePtr view);
    const core::display::SpritePtr& view() const { return _view; }
    const core::display::SpritePtr& endMarker() const { return _endMarker; }

protected:
    friend class runtime::memory::Construction;

    using Document::Document;

    // The root's start-up, then the loading screen.
    void initialize() override;

    bool allowCodeImport() const override { return isDevBuild(); }
    std::optional<std::string> resourceOverrideDir() const override { return "Snoutwick/assets"; }
    bool validateJsonOnLoad() const override { return false; }
    bool supportSvg() const override { return false; }
    std::string_view stageQuality() const override { return Stage::QUALITY_LOW; }

    std::shared_ptr<core::analytics::IFlurryAnalytics> createFlurryAnalytics() override;
    std::shared_ptr<core::notifications::ILocalNotifications> createLocalNotifications() override;

    // Content has loaded: the loading screen goes.
    virtual void loading_completeHandler(Event& event);

private:
    core::display::SpritePtr _view;
    core::display::SpritePtr _endMarker;
};
