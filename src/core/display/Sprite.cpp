/*
 * Keeps a view's position, layout box, visibility and parts in step while it is moved, paused or
 * reused. A move enters through moveTo, which turns a movement type into tween parameters and
 * starts the tween, or jumps when there are none. Both routes pass through the same update and
 * completion handlers, and the completion dispatches MOVE_COMPLETE. The retarget record (type and
 * planned end) outlives the replacement of one tween by another, and the pause handlers shift its
 * end. initialize must run before use, and shutdown builds on reset.
 */
#include "core/display/Sprite.hpp"

#include "core/analytics/IAnalytics.hpp"
#include "core/analytics/IFlurryAnalytics.hpp"
#include "core/display/DeviceKeys.hpp"
#include "core/display/ListenerCleanup.hpp"
#include "core/memory/Garbage.hpp"
#include "core/notifications/ILocalNotifications.hpp"
#include "runtime/errors/Assert.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/tween/Tween.hpp"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>

namespace core::display {

namespace {

// Planned move ends and pause times are subtracted from one another, so both must be read from
// this one clock.
double nowSeconds() {
    return runtime::time::Clock::current().millisecondsSinceStart() / 1000;
}

} // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() {
    if (_moveTween) {
        // The tween must not call back into a sprite that is going away.
        _moveTween->clearHandlers();
        _moveTween->stop();
    }
}

void Sprite::initialize() {
    DisplayObjectContainer::initialize();
    if (trackGarbage()) {
        memory::Garbage::track(this);
    }
    reset();
    setMouseEnabled(false);
    addEventListener(Event::ADDED_TO_STAGE, this, &Sprite::onAddedToStage);
    // The listener hears only later additions, so a sprite that is on a stage by now gets its hook
    // called directly, with a null event.
    if (stage() != nullptr) {
        addedToStageHandler();
    }
}

void Sprite::reset() {
    // Leaving the parent comes first, so that the removal hook still finds the end marker and the
    // signals' listeners in place.
    removeFromParent();
    signalsReset();
    _endChildrenKind = EndChildren::Self;
    _endChildren.reset();
    // Dropped directly: setVisibilityRect would also show a hidden sprite, while a reset leaves
    // visibility as it was.
    _visibilityRect.reset();
    _layoutSize.emptyBounds();
    dropMovementTypes();
    stopMoveTween();
    clearRetargetRecord();
    // Cleared without unpauseHandler: the move it would resume is gone.
    _pauseCauses.clear();
}

void Sprite::shutdown() {
    removeEventListener(Event::ADDED_TO_STAGE, this, &Sprite::onAddedToStage);
    // The listener for leaving the stage is not removed by name here: removedFromStageHandler
    // takes it off when reset leaves the parent.
    reset();
    // Must follow reset, which itself moves the table's entries into this list.
    _spareMovementEntries.clear();
    // Also after reset, which sets the kind to Self; with None, endChildren answers null.
    _endChildrenKind = EndChildren::None;
    _moveTweenParams = MoveTweenParams{};
    _layoutSize.release();
    signalsShutdown();
}

void Sprite::release() {
    shutdown();
}

std::vector<std::string_view> Sprite::validEvents() const {
    return {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE, Event::COMPLETE, Event::CANCEL};
}

void Sprite::verifyListenerCleanup(std::span<const std::string_view> types,
                                   std::span<const std::string_view> exceptions) const {
    ListenerCleanup::verify(*this, types, exceptions);
}

void Sprite::onAddedToStage(Event& event) {
    addedToStageHandler(&event);
}

void Sprite::onRemovedFromStage(Event& event) {
    removedFromStageHandler(&event);
}

// The removal listener is attached only from here until removedFromStageHandler, so an override
// that leaves out the base call never hears the sprite leave the stage.
void Sprite::addedToStageHandler(Event*) {
    addEventListener(Event::REMOVED_FROM_STAGE, this, &Sprite::onRemovedFromStage);
}

void Sprite::removedFromStageHandler(Event*) {
    removeEventListener(Event::REMOVED_FROM_STAGE, this, &Sprite::onRemovedFromStage);
}

void Sprite::enterFrameHandler(Event*) {}

void Sprite::stage_keyDownHandler(KeyboardEvent& event) {
    DeviceKeys::preventDefaultActions(event);
}

void Sprite::stage_keyUpHandler(KeyboardEvent&) {}

// The marker is held weakly, so one that has been destroyed yields null. The raw pointer owns
// nothing: use it at once and do not store it.
runtime::display::DisplayObject* Sprite::endChildren() const {
    switch (_endChildrenKind) {
    case EndChildren::Self:
        return const_cast<Sprite*>(this);
    case EndChildren::Marker:
        return _endChildren.lock().get();
    case EndChildren::None:
        break;
    }
    return nullptr;
}

void Sprite::setEndChildren(const runtime::display::DisplayObjectPtr& marker) {
    if (marker == nullptr || marker.get() == this) {
        _endChildrenKind = EndChildren::Self;
        _endChildren.reset();
    } else {
        _endChildrenKind = EndChildren::Marker;
        _endChildren = marker;
    }
}

// With the sprite itself as end, a part inserted here lands before it: [A, S] becomes [A, P, S].
// With a marker M, [S, M] gives index 1, then [S, P1, M] gives 2, so the next part follows P1.
int Sprite::nextSiblingIndex() const {
    const runtime::display::DisplayObjectContainer* container = parent();
    if (container == nullptr) {
        return 0;
    }
    const int index = container->getChildIndex(endChildren());
    if (index >= 0) {
        return index;
    }
    // A marker that is not (or no longer) in the list: keep the parts next to their owner rather than
    // at the bottom of the stage.
    return container->getChildIndex(this) + 1;
}

void Sprite::insertPartAfter(const runtime::display::DisplayObjectPtr& part) {
    if (runtime::display::DisplayObjectContainer* container = parent(); container != nullptr && part) {
        container->addChildAt(part, container->getChildIndex(this) + 1);
    }
}

void Sprite::insertPartBeforeEnd(const runtime::display::DisplayObjectPtr& part) {
    if (runtime::display::DisplayObjectContainer* container = parent(); container != nullptr && part) {
        container->addChildAt(part, nextSiblingIndex());
    }
}

const Sprite::Point& Sprite::getPreferredSizeBounded(double maxWidth, double maxHeight, double) {
    return _layoutSize.preferredSize(maxWidth, maxHeight);
}

void Sprite::resize(double width, double height) {
    _layoutSize.resize(width, height);
    // Tests the stored size, not the arguments: resize(0.6, 40) stores a width of 0, so nothing is
    // laid out and the parts stay as they were.
    if (staticWidth() == 0 || staticHeight() == 0) {
        return;
    }
    resizeChildren();
    repositionChildren();
    render();
}

// With no move recorded the retarget type resolves to nothing and moveTo jumps. That jump still
// runs the completion step, so listeners to MOVE_COMPLETE hear plain layout calls too.
void Sprite::reposition(double x, double y) {
    moveTo(x, y, MOVEMENT_RETARGET);
}

void Sprite::offsetPosition(double dx, double dy) {
    setPosition(x() + dx, y() + dy);
    // The box has to follow before the visibility test, which reads staticBounds rather than x and
    // y.
    _layoutSize.moveTo(x(), y());
    if (_visibilityRect) {
        visibilityRectTest();
    }
    offsetPositionChildren(dx, dy);
}

void Sprite::offsetPositionChildren(double, double) {
    repositionChildren();
}

// Taking the rectangle away shows a hidden sprite, whoever hid it. Passing null when none was set
// leaves visibility alone.
void Sprite::setVisibilityRect(std::shared_ptr<const Rectangle> rect) {
    const bool hadRect = _visibilityRect != nullptr;
    _visibilityRect = std::move(rect);
    if (_visibilityRect) {
        visibilityRectTest();
    } else if (hadRect && !visible()) {
        setVisible(true);
    }
}

// Calls setVisible only on a change, since composites override it to reach their parts. While a
// rectangle is set, each test overrules a visibility set by hand.
void Sprite::visibilityRectTest() {
    if (!_visibilityRect) {
        return;
    }
    const bool meets = staticBounds().intersects(*_visibilityRect);
    if (!visible() && meets) {
        setVisible(true);
    } else if (visible() && !meets) {
        setVisible(false);
    }
}

bool Sprite::isMoving() const {
    return _moveTween && _moveTween->isPlaying();
}

void Sprite::moveTo(double targetX, double targetY, std::string_view type, double time) {
    // A completion listener may let go of this sprite.
    const std::shared_ptr<Sprite> keep = sharedAs<Sprite>();
    // Already there: a move in progress towards another point is dropped by the completion step,
    // and no update step runs because the position has not changed.
    if (targetX == x() && targetY == y()) {
        moveTween_onCompleteHandler();
        return;
    }
    if (!type.empty()) {
        // The default time is NaN, which does not equal 0, so only an explicit zero turns into a
        // jump.
        if (time == 0) {
            type = MOVEMENT_SNAP;
        }
        if (type != MOVEMENT_SNAP) {
            if (const MoveTweenParams* params = getMovementTypeTweenParams(targetX, targetY, type, time)) {
                startMoveTween(*params);
                return;
            }
        }
    }
    // An earlier tween may still be attached at this point; the completion step below stops it.
    setPosition(targetX, targetY);
    moveTween_onUpdateHandler();
    // Immediate moves complete through the same overridable step as tweened ones.
    moveTween_onCompleteHandler();
}

Sprite::MovementTable& Sprite::movementTypeTweenParams() {
    if (!_movementTypeTweenParams) {
        // Shared by every table: the table is handed out, but nothing changes an entry it did not enter.
        static const std::shared_ptr<MovementParams> linear = [] {
            auto params = std::make_shared<MovementParams>();
            params->transition = "linear";
            params->easing = runtime::tween::Easing::fromTransition("linear");
            return params;
        }();
        _movementTypeTweenParams.emplace();
        enterMovementType(MOVEMENT_LINEAR, linear);
    }
    return *_movementTypeTweenParams;
}

// The table must exist and must lack the type: emplace and insert both leave an existing entry
// untouched, so the new parameters would be lost. A spare entry's key can be rewritten here only
// because it is outside the map.
void Sprite::enterMovementType(std::string_view type, std::shared_ptr<MovementParams> params) {
    MovementTable& table = *_movementTypeTweenParams;
    if (_spareMovementEntries.empty()) {
        table.emplace(std::string(type), std::move(params));
        return;
    }
    MovementTable::node_type entry = std::move(_spareMovementEntries.back());
    _spareMovementEntries.pop_back();
    entry.key().assign(type);
    entry.mapped() = std::move(params);
    table.insert(std::move(entry));
}

void Sprite::dropMovementTypes() {
    if (!_movementTypeTweenParams) {
        return;
    }
    MovementTable& table = *_movementTypeTweenParams;
    while (!table.empty()) {
        MovementTable::node_type entry = table.extract(table.begin());
        // A spare keeps only its allocation; letting go of the parameters here stops it from
        // keeping the caller's object alive.
        entry.mapped().reset();
        _spareMovementEntries.push_back(std::move(entry));
    }
    _movementTypeTweenParams.reset();
}

// Takes the table as given: no linear type is added and no easing is derived from a transition,
// unlike the overload for a single type.
void Sprite::setMovementTypeTweenParams(MovementTable table) {
    _movementTypeTweenParams = std::move(table);
}

void Sprite::setMovementTypeTweenParams(std::string_view type, std::shared_ptr<MovementParams> params) {
    if (!SNOUTWICK_ASSERT(params, "a movement type needs its parameters")) {
        return;
    }
    if (!params->easing && params->transition) {
        // Written into the caller's shared object, so other holders see the easing and entering
        // the object again skips this step.
        params->easing = runtime::tween::Easing::fromTransition(*params->transition);
    }
    // Entering a type again replaces its parameters in place: tokens re-enter theirs on every move.
    MovementTable& table = movementTypeTweenParams();
    if (const auto found = table.find(type); found != table.end()) {
        // Swaps the pointer, not the contents, so replacing the linear type here leaves the linear
        // parameters shared with other sprites unchanged.
        found->second = std::move(params);
    } else {
        enterMovementType(type, std::move(params));
    }
}

const MoveTweenParams* Sprite::getMovementTypeTweenParams(double targetX, double targetY,
                                                          std::string_view type, double time) {
    const bool retarget = type == MOVEMENT_RETARGET;
    if (retarget) {
        type = _moveRetargetType;
        // A given time wins over the planned end. Otherwise a move planned to end at 12 and
        // re-aimed at 11.5 gets 0.5 seconds; if a pause took hold at 11, it gets 1 second however
        // late the re-aim comes. Past the end, the time is 0.
        if (std::isnan(time) && !std::isnan(_moveRetargetEndTime)) {
            // A held move has not used up the time since its pause began.
            const double reference = _moveHeldByPause ? _moveHeldAt : nowSeconds();
            time = std::max(0.0, _moveRetargetEndTime - reference);
        }
    }
    if (type.empty() || type == MOVEMENT_SNAP) {
        return nullptr;
    }
    MovementTable& table = movementTypeTweenParams();
    const auto found = table.find(type);
    if (found == table.end() || !found->second) {
        return nullptr;
    }
    const MovementParams& entry = *found->second;

    // The first known source wins: the time of the call, the type's own time, then its crossing
    // time scaled by distance. With a 300 by 400 parent (diagonal 500) and a crossing time of 2, a
    // move of 250 takes 1 second. If the parent is gone, the duration stays NaN.
    double duration = NaN;
    if (!std::isnan(time)) {
        duration = time;
    } else if (!std::isnan(entry.time)) {
        duration = entry.time;
    } else if (!std::isnan(entry.timeToCrossParent)) {
        if (const std::shared_ptr<Sprite> crossed = entry.parent.lock()) {
            const double distance = std::hypot(targetX - x(), targetY - y());
            const double diagonal = std::hypot(crossed->staticWidth(), crossed->staticHeight());
            duration = distance * entry.timeToCrossParent / diagonal;
        }
    }

    // An axis already at its target is left out, so the tween never writes it: from (0, 50) to
    // (100, 50) only x is set.
    _moveTweenParams.x = targetX != x() ? std::optional<double>(targetX) : std::nullopt;
    _moveTweenParams.y = targetY != y() ? std::optional<double>(targetY) : std::nullopt;
    _moveTweenParams.time = duration;
    _moveTweenParams.easing = entry.easing.value_or(nullptr);

    // A re-aim keeps the type (already recorded) and lands on the first move's planned end.
    if (!retarget) {
        _moveRetargetType.assign(type);
    }
    _moveRetargetEndTime = nowSeconds() + duration;
    return &_moveTweenParams;
}

// The replaced move sends no completion. The one tween object is reused, so its old properties are
// cleared before new ones are added. Its callbacks hold a bare this, which is why the destructor
// clears the handlers and stops it.
void Sprite::startMoveTween(const MoveTweenParams& params) {
    stopMoveTween();
    if (!_moveTween) {
        _moveTween = runtime::tween::Tween::create();
    }
    runtime::tween::Tween& tween = *_moveTween;
    tween.clearProperties();
    if (params.x) {
        tween.to([this] { return x(); }, [this](double value) { setX(value); }, *params.x);
    }
    if (params.y) {
        tween.to([this] { return y(); }, [this](double value) { setY(value); }, *params.y);
    }
    // A duration that can't be determined (or a crossing of a parent without size) ends at the first
    // step; the tween treats anything but a positive number so.
    tween.duration(params.time)
        .easing(params.easing)
        .owner(weak_from_this())
        .onStep([this] { moveTween_onUpdateHandler(); })
        .onComplete([this] { moveTween_onCompleteHandler(); })
        .onStop([this] { moveTween_onStopHandler(); });
    tween.play();
}

void Sprite::stopMoveTween() {
    _moveHeldByPause = false;
    if (_moveTween && _moveTween->isActive()) {
        // Without this, stop would run moveTween_onStopHandler and erase the retarget record that
        // getMovementTypeTweenParams has just written for the move about to start.
        _moveTween->clearHandlers();
        _moveTween->stop();
    }
}

void Sprite::clearRetargetRecord() {
    _moveRetargetType.clear();
    _moveRetargetEndTime = NaN;
}

// The box moves first, because the visibility test reads it and parts may be placed from it.
void Sprite::moveTween_onUpdateHandler() {
    _layoutSize.moveTo(x(), y());
    if (_visibilityRect) {
        visibilityRectTest();
    }
    repositionChildren();
}

void Sprite::moveTween_onCompleteHandler() {
    completeMove();
}

// Reached when something other than the sprite stops the tween, as the sprite clears the handlers
// before its own stops. No completion is sent, and with the record gone a later retarget jumps.
void Sprite::moveTween_onStopHandler() {
    _moveHeldByPause = false;
    clearRetargetRecord();
}

void Sprite::completeMove() {
    const std::shared_ptr<Sprite> keep = sharedAs<Sprite>();
    // All move state is cleared before the dispatch, so a listener can start the next move;
    // clearing afterwards would stop that new move.
    stopMoveTween();
    clearRetargetRecord();
    if (const Signal* complete = signal(MOVE_COMPLETE)) {
        complete->dispatch(this);
    }
}

// The pointer leads into a map node: it survives other signals being added and a reset, but not
// signalsShutdown.
Sprite::Signal* Sprite::signal(std::string_view name) {
    const auto found = _signals.find(name);
    return found == _signals.end() ? nullptr : &found->second;
}

void Sprite::signalsReset() {
    for (auto& [name, entry] : _signals) {
        if (entry.numListeners() > 0) {
            entry.removeAll();
        }
    }
}

void Sprite::createSignal(std::string_view name) {
    _signals.insert_or_assign(std::string(name), Signal(std::string(name)));
}

// Only MOVE_COMPLETE is created on demand. Any other signal must exist before the first subscribe,
// or the listener is attached to an event of that name and the signal's dispatches never reach it.
Sprite::Signal* Sprite::signalForSubscribe(std::string_view name) {
    if (Signal* found = signal(name)) {
        return found;
    }
    if (name == MOVE_COMPLETE) {
        createSignal(name);
        return signal(name);
    }
    return nullptr;
}

Sprite::ListenerId Sprite::subscribe(std::string_view name, Signal::Listener listener) {
    if (Signal* found = signalForSubscribe(name)) {
        return found->add(std::move(listener));
    }
    if (!listener) {
        return 0;
    }
    // The argument array lives only for the call, so a listener must not keep the arguments or the
    // event pointer in them.
    return addEventListener(name, [listener = std::move(listener)](Event& event) {
        const std::array<std::any, 1> arguments{std::any(&event)};
        listener(SignalArgs(arguments));
    });
}

// The id goes to whichever channel the name has now, so it must be the same one as when subscribe
// returned the id.
void Sprite::unsubscribe(std::string_view name, ListenerId id) {
    if (Signal* found = signal(name)) {
        found->remove(id);
    } else {
        removeEventListener(name, id);
    }
}

// Looked up on each call and not kept, so a change in the registry shows at the next call.
std::shared_ptr<analytics::IAnalytics> Sprite::analytics() const {
    return runtime::registry::Registry::object<analytics::IAnalytics>("analytics");
}

std::shared_ptr<analytics::IFlurryAnalytics> Sprite::flurryAnalytics() const {
    return runtime::registry::Registry::object<analytics::IFlurryAnalytics>("flurryAnalytics");
}

std::shared_ptr<notifications::ILocalNotifications> Sprite::localNotifications() const {
    return runtime::registry::Registry::object<notifications::ILocalNotifications>("localNotifications");
}

bool Sprite::isPauseCause(std::string_view cause) const {
    return _pauseCauses.contains(cause);
}

void Sprite::addPause(std::string_view cause) {
    const std::shared_ptr<Sprite> keep = sharedAs<Sprite>();
    if (_pauseCauses.add(cause)) {
        pauseHandler();
    }
}

void Sprite::removePause(std::optional<std::string_view> cause) {
    const std::shared_ptr<Sprite> keep = sharedAs<Sprite>();
    if (_pauseCauses.remove(cause)) {
        unpauseHandler();
    }
}

// Only a playing move is held, so a second call while one is held does not overwrite the time at
// which the pause began.
void Sprite::pauseHandler() {
    if (_moveTween && _moveTween->isPlaying()) {
        _moveTween->hold();
        _moveHeldByPause = true;
        _moveHeldAt = nowSeconds();
    }
}

void Sprite::unpauseHandler() {
    // The flag is cleared whenever the held move is stopped or replaced, so a pause that outlasts
    // its move resumes nothing.
    if (_moveHeldByPause && _moveTween) {
        _moveHeldByPause = false;
        // The held move ends that much later, so a re-aim after the pause keeps the time it had left.
        _moveRetargetEndTime += nowSeconds() - _moveHeldAt;
        _moveTween->resume();
    }
}

// Goes through the virtual setTint, so composites pass it on. 0xFF8000 gives red 1, green 128 /
// 255 (about 0.5) and blue 0. The alpha is not masked: above 255 it yields a multiplier over 1.
void Sprite::setTintHex(std::uint32_t rgb, std::uint32_t alpha) {
    setTint(((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha / 255.0);
}

void Sprite::setTint(double r, double g, double b, double a) {
    setColorTransform(runtime::display::ColorTransform{r, g, b, a});
}

} // namespace core::display
