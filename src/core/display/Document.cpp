/*
 * Runs the application's start-up and shutdown around a stage, and turns stage events into calls
 * of overridable handlers. Start-up joins the stage first but sets up its listeners last, when
 * services and resource settings are in place. Services live in the global registry and are looked
 * up at each use, so the getters, error reports and activation handlers work with whatever is
 * registered then. The stage is held weakly and outlasts the root's time on it, so resizing and
 * activation can still be handled after removal. Shutdown undoes the listeners before it stops the
 * services.
 */
#include "core/display/Document.hpp"

#include "core/analytics/NullAnalytics.hpp"
#include "core/analytics/NullFlurryAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/display/BitmapDataResource.hpp"
#include "core/display/DeviceKeys.hpp"
#include "core/display/ImageResource.hpp"
#include "core/display/ListenerCleanup.hpp"
#include "core/notifications/NullLocalNotifications.hpp"
#include "core/resource/JsonResource.hpp"
#include "core/resource/LoaderResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/SvgResource.hpp"
#include "runtime/errors/Assert.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/registry/Registry.hpp"

#include <string>
#include <utility>

namespace core::display {

using runtime::errors::UncaughtError;
using runtime::errors::UncaughtErrors;
using runtime::registry::Registry;

// Only notes the stage. Joining it needs a shared pointer to the root, which does not exist until
// construction has finished, so that is left to initialize.
Document::Document(std::shared_ptr<Stage> stage)
    : _stage(stage) {}

Document::~Document() {
    // Zero means no listener is registered; shutdown sets it so that the listener is not removed a
    // second time here.
    if (_uncaughtErrorListener != 0) {
        UncaughtErrors::removeListener(_uncaughtErrorListener);
    }
}

void Document::listenForUncaughtErrors() {
    // The runtime has already logged the error and the game goes on; the root adds the one record the
    // game keeps of what happened: an analytics error report.
    const std::weak_ptr<Document> root = sharedAs<Document>();
    // The listener holds the root weakly. A shared pointer in it would keep the root alive, and
    // the destructor that removes the listener would not run.
    _uncaughtErrorListener = UncaughtErrors::addListener([root](const UncaughtError& error) {
        if (const auto document = root.lock()) {
            document->uncaughtErrorHandler(error);
        }
    });
}

void Document::uncaughtErrorHandler(const UncaughtError& error) {
    // Listening starts before the services are created, so an error caught early in start-up may
    // find no analytics and is then not reported. Origin "load" and message "bad data" are
    // reported as "load: bad data".
    if (const auto eventAnalytics = flurryAnalytics()) {
        eventAnalytics->logError(std::string(ERROR_ID_UNCAUGHT), error.origin + ": " + error.message);
    }
}

void Document::initialize() {
    DisplayObjectContainer::initialize();
    const std::shared_ptr<Stage> stage = _stage.lock();
    if (SNOUTWICK_ASSERT(stage, "the root is made for a stage")) {
        stage->addChild(sharedAs<Document>());
    }

    listenForUncaughtErrors();
    // The runtime has no multi-touch modes (pointer input is one point): nothing to switch.

    Registry::set(std::string(REGISTRY_DOC), sharedAs<Document>());
    Registry::set(std::string(REGISTRY_STAGE), stage);

    const std::shared_ptr<analytics::IAnalytics> levelAnalytics = createAnalytics();
    // A factory override may answer null, and then there is nothing to start. The service is
    // started before it is registered, so code run by init cannot count on finding it through
    // analytics().
    if (levelAnalytics) {
        levelAnalytics->init();
    }
    Registry::set(std::string(REGISTRY_ANALYTICS), levelAnalytics);
    const std::shared_ptr<analytics::IFlurryAnalytics> eventAnalytics = createFlurryAnalytics();
    if (eventAnalytics) {
        eventAnalytics->init();
    }
    Registry::set(std::string(REGISTRY_FLURRY_ANALYTICS), eventAnalytics);

    audio::Sound::init();

    const std::shared_ptr<notifications::ILocalNotifications> notifications = createLocalNotifications();
    if (notifications) {
        notifications->init();
    }
    Registry::set(std::string(REGISTRY_LOCAL_NOTIFICATIONS), notifications);

    // Copied once: the resource system keeps these whatever the getters answer later.
    resource::Resource::setAllowOverrides(isDevBuild());
    resource::Resource::setLocalDocumentsSubdirectory(resourceOverrideDir().value_or("."));
    resource::LoaderResource::setAllowCodeImport(allowCodeImport());
    resource::JsonResource::setValidateJsonOnLoad(validateJsonOnLoad());
    ImageResource::registerToMovie = true;
    ImageResource::registerToBitmap = true;
    ImageResource::registerToSvg = supportSvg();

    // Comes after the settings above, so that loading begins with the override, code import and
    // validation choices already in force.
    resource::Resource::stepLoading();

    _layoutSize.release();
    reset();
    setMouseEnabled(false);
    addEventListener(Event::ADDED_TO_STAGE, this, &Document::onAddedToStage);
    // The root joined the stage before it listened for ADDED_TO_STAGE, so the setup is called
    // directly here, without an event. If there is no stage yet, the listener runs it later.
    if (this->stage() != nullptr) {
        addedToStageHandler();
    }
}

// Runs in start-up before the stage setup and in shutdown after the services have stopped, so an
// override must not depend on either.
void Document::reset() {
    _layoutSize.clear();
    // Cleared without unpauseHandler, as a reset view holds nothing that would resume.
    _pauseCauses.clear();
}

void Document::shutdown() {
    // Error reporting ends first, so errors caught during the rest of the shutdown are not sent to
    // analytics that is being stopped.
    UncaughtErrors::removeListener(std::exchange(_uncaughtErrorListener, 0));
    if (const std::shared_ptr<Stage> stage = _stage.lock()) {
        // Also when something else took the root off the stage: nothing may reach it after this.
        stopListeningToStageLifetime(*stage);
    }
    if (this->stage() != nullptr) {
        removeFromParent();
    }
    // Must follow removeFromParent: leaving the stage runs removedFromStageHandler, which
    // registers this listener again. Left in place, it would repeat the stage setup if the root
    // were added once more.
    removeEventListener(Event::ADDED_TO_STAGE, this, &Document::onAddedToStage);

    // Each service is fetched from the registry, so one replaced since start-up is the one shut
    // down, and an absent one is skipped.
    if (const auto notifications = localNotifications()) {
        notifications->shutdown();
    }
    if (const auto levelAnalytics = analytics()) {
        levelAnalytics->shutdown();
    }
    if (const auto eventAnalytics = flurryAnalytics()) {
        eventAnalytics->shutdown();
    }

    reset();
    _layoutSize.release();
}

std::shared_ptr<analytics::IAnalytics> Document::analytics() const {
    return Registry::object<analytics::IAnalytics>(REGISTRY_ANALYTICS);
}

// The default is an object rather than null, so start-up and callers take the same path in an
// application that supplies no analytics.
std::shared_ptr<analytics::IAnalytics> Document::createAnalytics() {
    return std::make_shared<analytics::NullAnalytics>();
}

std::shared_ptr<analytics::IFlurryAnalytics> Document::flurryAnalytics() const {
    return Registry::object<analytics::IFlurryAnalytics>(REGISTRY_FLURRY_ANALYTICS);
}

std::shared_ptr<analytics::IFlurryAnalytics> Document::createFlurryAnalytics() {
    return std::make_shared<analytics::NullFlurryAnalytics>();
}

std::shared_ptr<notifications::ILocalNotifications> Document::localNotifications() const {
    return Registry::object<notifications::ILocalNotifications>(REGISTRY_LOCAL_NOTIFICATIONS);
}

std::shared_ptr<notifications::ILocalNotifications> Document::createLocalNotifications() {
    return std::make_shared<notifications::NullLocalNotifications>();
}

std::vector<std::string_view> Document::validEvents() const {
    return {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE, Event::ENTER_FRAME};
}

void Document::verifyListenerCleanup(std::span<const std::string_view> types,
                                     std::span<const std::string_view> exceptions) const {
    ListenerCleanup::verify(*this, types, exceptions);
}

// This and the next five methods are the ones registered as listeners. Each passes the event on to
// a virtual handler that takes a pointer, which lets initialize call the setup with no event.
// Removal must name the same method that was added.
void Document::onAddedToStage(Event& event) {
    addedToStageHandler(&event);
}

void Document::onRemovedFromStage(Event& event) {
    removedFromStageHandler(&event);
}

void Document::onEnterFrame(Event& event) {
    enterFrameHandler(&event);
}

void Document::onStageResize(Event& event) {
    stage_resizeHandler(&event);
}

void Document::onStageActivate(Event& event) {
    stage_activateHandler(&event);
}

void Document::onStageDeactivate(Event& event) {
    stage_deactivateHandler(&event);
}

void Document::addedToStageHandler(Event*) {
    Stage* stage = this->stage();
    if (stage == nullptr) {
        return;
    }
    // Follows the root to whichever stage it is on now; if no shared pointer can be had, the
    // earlier stage is kept.
    if (std::shared_ptr<Stage> shared = stage->sharedAs<Stage>()) {
        _stage = std::move(shared);
    }

    // The two stage listeners swap places here and swap back in removedFromStageHandler, so the
    // root waits for either arrival or removal.
    removeEventListener(Event::ADDED_TO_STAGE, this, &Document::onAddedToStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &Document::onRemovedFromStage);
    addEventListener(Event::ENTER_FRAME, this, &Document::onEnterFrame);

    stage->setScaleMode(Stage::SCALE_NO_SCALE);
    stage->setAlign(Stage::ALIGN_TOP_LEFT);
    stage->setQuality(stageQuality());
    // The fraction is dropped: a rate of 59.94 is stored as 59.
    _stageFrameRate = static_cast<int>(stage->frameRate());
    stage->setFocus(this);

    // These point at virtual methods, so a subclass's override is called without a forwarding
    // method.
    stage->addEventListener(KeyboardEvent::KEY_DOWN, this, &Document::stage_keyDownHandler);
    stage->addEventListener(KeyboardEvent::KEY_UP, this, &Document::stage_keyUpHandler);
    listenToStageLifetime(*stage);

    BitmapDataResource::setStage(_stage.lock());
    if (supportSvg()) {
        resource::SvgResource::startRenderer();
    }
}

// Resize, activate and deactivate listeners are left on the stage, so a root that is off it still
// mutes sound in the background. Taking them off is the job of shutdown.
void Document::removedFromStageHandler(Event*) {
    if (Stage* stage = this->stage()) {
        stage->removeEventListener(KeyboardEvent::KEY_DOWN, this, &Document::stage_keyDownHandler);
        stage->removeEventListener(KeyboardEvent::KEY_UP, this, &Document::stage_keyUpHandler);
    }
    removeEventListener(Event::ENTER_FRAME, this, &Document::onEnterFrame);
    removeEventListener(Event::REMOVED_FROM_STAGE, this, &Document::onRemovedFromStage);
    addEventListener(Event::ADDED_TO_STAGE, this, &Document::onAddedToStage);
}

void Document::listenToStageLifetime(Stage& stage) {
    stage.addEventListener(Event::RESIZE, this, &Document::onStageResize);
    stage.addEventListener(Event::ACTIVATE, this, &Document::onStageActivate);
    stage.addEventListener(Event::DEACTIVATE, this, &Document::onStageDeactivate);
}

void Document::stopListeningToStageLifetime(Stage& stage) {
    stage.removeEventListener(Event::RESIZE, this, &Document::onStageResize);
    stage.removeEventListener(Event::ACTIVATE, this, &Document::onStageActivate);
    stage.removeEventListener(Event::DEACTIVATE, this, &Document::onStageDeactivate);
}

void Document::enterFrameHandler(Event*) {}

void Document::stage_keyDownHandler(KeyboardEvent& event) {
    DeviceKeys::preventDefaultActions(event);
}

void Document::stage_keyUpHandler(KeyboardEvent&) {}

void Document::stage_resizeHandler(Event*) {
    // Uses the remembered stage, not stage(), which is null while the root is off the stage.
    if (const std::shared_ptr<Stage> stage = _stage.lock()) {
        resize(stage->stageWidth(), stage->stageHeight());
    }
}

void Document::stage_activateHandler(Event*) {
    // Must name the cause that stage_deactivateHandler mutes with, or the two calls would not
    // cancel out.
    audio::Sound::unmute(std::string(MUTE_CAUSE_DEACTIVATED));
    if (const auto eventAnalytics = flurryAnalytics()) {
        eventAnalytics->resume();
    }
}

void Document::stage_deactivateHandler(Event*) {
    audio::Sound::mute(std::string(MUTE_CAUSE_DEACTIVATED));
    if (const auto eventAnalytics = flurryAnalytics()) {
        eventAnalytics->pause();
    }
}

Document::Point& Document::preferredSizePoint() {
    return _layoutSize.preferredSizePoint();
}

// The aspect is ignored. A bound of 800 by 600 answers (800, 600), and the default arguments
// answer an infinite size.
const Document::Point& Document::getPreferredSizeBounded(double maxWidth, double maxHeight, double) {
    Point& point = preferredSizePoint();
    point.x = maxWidth;
    point.y = maxHeight;
    return point;
}

void Document::resize(double width, double height) {
    _layoutSize.resize(width, height);
    // Tests the stored whole numbers, not the arguments: 0.9 by 600 is stored as 0 by 600 and
    // stops here, leaving the children as they were last laid out.
    if (staticWidth() <= 0 || staticHeight() <= 0) {
        return;
    }
    // Children are sized before they are placed, since a position may depend on a size, and
    // drawing comes once both are settled.
    resizeChildren();
    repositionChildren();
    render();
}

bool Document::isPauseCause(std::string_view cause) const {
    return _pauseCauses.contains(cause);
}

void Document::addPause(std::string_view cause) {
    // With causes "menu" and then "ad" added, only "menu" calls pauseHandler. Removing "menu"
    // changes nothing while "ad" remains; removing "ad" calls unpauseHandler.
    if (_pauseCauses.add(cause)) {
        pauseHandler();
    }
}

void Document::removePause(std::optional<std::string_view> cause) {
    // Without a cause, both would be cleared in one step with a single call of unpauseHandler.
    if (_pauseCauses.remove(cause)) {
        unpauseHandler();
    }
}

} // namespace core::display
