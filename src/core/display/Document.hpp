#pragma once

#include "core/analytics/IAnalytics.hpp"
#include "core/analytics/IFlurryAnalytics.hpp"
#include "core/display/LayoutSize.hpp"
#include "core/display/PauseCauses.hpp"
#include "core/notifications/ILocalNotifications.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Point.hpp"
#include "runtime/display/Rectangle.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/events/KeyboardEvent.hpp"

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core::display {

// The root view: the one display object on the stage from the start. It owns the application's
// services, is the only listener of the stage's frames, keys, resizing, activation and deactivation,
// and hands frames and keys to the views through its hooks. The application's configuration is a set
// of overridable getters and its services come from overridable factories; both are read while the
// root is being constructed.
//
// Make it with runtime::memory::create<T>(stage): the C++ constructors run first (a subclass prepares
// there what its getters, factories and stage setup read), then initialize() puts the root on the
// stage and runs the start-up in order, with the most derived overrides in force.
//
// The root is not a Sprite but has the same size protocol and pause causes, so the views it shows are
// laid out the same way.
class Document : public runtime::display::DisplayObjectContainer {
public:
    using Rectangle = runtime::display::Rectangle;
    using Point = runtime::display::Point;
    using Event = runtime::events::Event;
    using KeyboardEvent = runtime::events::KeyboardEvent;
    using Stage = runtime::display::Stage;

    // The global registry keys the root sets.
    static constexpr std::string_view REGISTRY_DOC = "doc";
    static constexpr std::string_view REGISTRY_STAGE = "stage";
    static constexpr std::string_view REGISTRY_ANALYTICS = "analytics";
    static constexpr std::string_view REGISTRY_FLURRY_ANALYTICS = "flurryAnalytics";
    static constexpr std::string_view REGISTRY_LOCAL_NOTIFICATIONS = "localNotifications";

    // The id of the analytics error report of an exception that reached the end of a dispatch.
    static constexpr std::string_view ERROR_ID_UNCAUGHT = "uncaughtError";

    // Sound is muted with this cause while the application is in the background.
    static constexpr std::string_view MUTE_CAUSE_DEACTIVATED = "deactivated";

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double Infinity = std::numeric_limits<double>::infinity();

    ~Document() override;

    // Development build: resource override files allowed.
    virtual bool isDevBuild() const { return false; }

    // Off the stage, the services shut down (local notifications, level analytics, event analytics),
    // no pause causes, no size. The stage's listeners go with it, so nothing reaches the root after.
    virtual void shutdown();

    // The services as the global registry holds them now; none when it holds no such service.
    virtual std::shared_ptr<analytics::IAnalytics> analytics() const;
    virtual std::shared_ptr<analytics::IFlurryAnalytics> flurryAnalytics() const;
    virtual std::shared_ptr<notifications::ILocalNotifications> localNotifications() const;

    // Debugging: the event types the root may send, and a check (following Sprite's switch) that
    // reports nothing.
    virtual std::vector<std::string_view> validEvents() const;
    virtual void verifyListenerCleanup(std::span<const std::string_view> types,
                                       std::span<const std::string_view> exceptions = {}) const;

    // Sizes 0, no pause causes (without unpauseHandler).
    virtual void reset();

    // The stage setup: frames and keys reach the root, the stage shows it unscaled from the top left
    // at its quality, the root takes the focus and hears of resizing and activation.
    virtual void addedToStageHandler(Event* event = nullptr);
    // Frames and keys stop; the root listens for being added again.
    virtual void removedFromStageHandler(Event* event = nullptr);

    // The application's one frame listener; empty here.
    virtual void enterFrameHandler(Event* event = nullptr);
    // The application's key listeners: key down keeps the device's back, menu and search keys from
    // their default action; key up does nothing.
    virtual void stage_keyDownHandler(KeyboardEvent& event);
    virtual void stage_keyUpHandler(KeyboardEvent& event);
    // Lays the root out to the stage's size.
    virtual void stage_resizeHandler(Event* event = nullptr);
    // Sound comes back and the event analytics resumes; and the reverse in the background.
    virtual void stage_activateHandler(Event* event = nullptr);
    virtual void stage_deactivateHandler(Event* event = nullptr);

    // The size the root wants within the bound: the bound itself. The answer is a point the root
    // reuses: read it before asking again.
    virtual const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                                 double aspect = NaN);
    virtual Point& preferredSizePoint();

    // Sizes are whole numbers: fractions are dropped toward zero and a size that is not a number
    // counts as 0. The size is stored; when both sides are above 0, resizeChildren,
    // repositionChildren and render run, whether or not the size changed.
    virtual void resize(double width, double height);
    virtual void resizeChildren() {}
    virtual void repositionChildren() {}
    virtual void render() {}

    // The last size given to resize (x and y stay 0); shared so that a view can use it as its
    // visibility rectangle.
    const Rectangle& staticBounds() const { return _layoutSize.bounds(); }
    std::shared_ptr<const Rectangle> sharedStaticBounds() const { return _layoutSize.sharedBounds(); }
    double staticWidth() const { return _layoutSize.width(); }
    double staticHeight() const { return _layoutSize.height(); }
    // The stage's frame rate when the root reached the stage (0 before).
    int stageFrameRate() const { return _stageFrameRate; }

    // Paused while any cause is set: the first cause calls pauseHandler, the removal of the last
    // unpauseHandler; without a cause, removePause clears them all.
    virtual bool isPaused() const { return _pauseCauses.any(); }
    virtual bool isPauseCause(std::string_view cause) const;
    virtual void addPause(std::string_view cause);
    virtual void removePause(std::optional<std::string_view> cause = std::nullopt);
    virtual void pauseHandler() {}
    virtual void unpauseHandler() {}

protected:
    friend class runtime::memory::Construction;

    // The stage the runtime puts the root on.
    explicit Document(std::shared_ptr<Stage> stage);

    // The start-up: on the stage, listening for the errors the runtime catches, into the registry
    // with the stage, the services created and started, sound initialised, the configuration copied
    // into the resource system, every queued resource started, then the stage setup.
    void initialize() override;

    // Configuration, read once during construction (later answers change nothing).
    // Content decoded from override files may carry code.
    virtual bool allowCodeImport() const { return false; }
    // The folder under the documents folder that holds override files; none for the documents
    // folder itself.
    virtual std::optional<std::string> resourceOverrideDir() const { return std::nullopt; }
    // JSON resources parse their text as soon as it arrives.
    virtual bool validateJsonOnLoad() const { return false; }
    // Images register to the SVG kind as well, and the SVG renderer starts with the stage setup.
    virtual bool supportSvg() const { return false; }
    virtual std::string_view stageQuality() const { return Stage::QUALITY_HIGH; }

    // The services; each factory runs once, during construction.
    virtual std::shared_ptr<analytics::IAnalytics> createAnalytics();
    virtual std::shared_ptr<analytics::IFlurryAnalytics> createFlurryAnalytics();
    virtual std::shared_ptr<notifications::ILocalNotifications> createLocalNotifications();

    // The stage the root hears from (while it lives), also after the root has left it.
    std::shared_ptr<Stage> listenedStage() const { return _stage.lock(); }

private:
    // From construction to shutdown, every error the runtime caught is reported to the event analytics.
    void listenForUncaughtErrors();
    void uncaughtErrorHandler(const runtime::errors::UncaughtError& error);
    void onAddedToStage(Event& event);
    void onRemovedFromStage(Event& event);
    void onEnterFrame(Event& event);
    void onStageResize(Event& event);
    void onStageActivate(Event& event);
    void onStageDeactivate(Event& event);
    void listenToStageLifetime(Stage& stage);
    void stopListeningToStageLifetime(Stage& stage);

    std::weak_ptr<Stage> _stage;
    LayoutSize _layoutSize{0};
    PauseCauses _pauseCauses;
    int _stageFrameRate = 0;
    runtime::errors::UncaughtErrors::ListenerId _uncaughtErrorListener = 0;
};

using DocumentPtr = std::shared_ptr<Document>;

} // namespace core::display
