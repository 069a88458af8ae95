#pragma once

#include "core/display/LayoutSize.hpp"
#include "core/display/MoveTweenParams.hpp"
#include "core/display/MovementParams.hpp"
#include "core/display/PauseCauses.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Point.hpp"
#include "runtime/display/Rectangle.hpp"
#include "runtime/signals/Signal.hpp"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core::analytics {
class IAnalytics;
class IFlurryAnalytics;
} // namespace core::analytics

namespace core::notifications {
class ILocalNotifications;
} // namespace core::notifications

namespace runtime::events {
class KeyboardEvent;
} // namespace runtime::events

namespace runtime::tween {
class Tween;
} // namespace runtime::tween

namespace core::display {

// The base of every view: a size and layout protocol, animated moves by named movement types, named
// signals, pause causes, frame and key hooks that owners call, a visibility rectangle and tinting.
//
// Views are shared and built in two phases: make them with runtime::memory::create<T>(). The C++
// constructors run first (a subclass prepares there what its overrides read), then initialize() runs
// the base construction, which calls the most derived reset(). A subclass puts the construction steps
// that follow its base into its initialize() override, after calling the base's.
//
// Screens are one flat list of stage children: a composite does not hold its parts as children but
// inserts them into its parent's list next to itself (insertPartAfter, insertPartBeforeEnd) and lays
// them out in stage coordinates.
class Sprite : public runtime::display::DisplayObjectContainer {
public:
    using Rectangle = runtime::display::Rectangle;
    using Point = runtime::display::Point;
    using Event = runtime::events::Event;
    using KeyboardEvent = runtime::events::KeyboardEvent;
    using Signal = runtime::signals::Signal;
    using SignalArgs = runtime::signals::SignalArgs;
    using ListenerId = runtime::signals::ListenerId;
    using SignalMap = std::map<std::string, Signal, std::less<>>;
    using MovementTable = std::map<std::string, std::shared_ptr<MovementParams>, std::less<>>;

    // The signal dispatched, with the sprite as its one argument (a Sprite*), when a move ends.
    static constexpr std::string_view MOVE_COMPLETE = "moveComplete";
    // Go to the target at once.
    static constexpr std::string_view MOVEMENT_SNAP = "snap";
    // Linear easing; in every movement table.
    static constexpr std::string_view MOVEMENT_LINEAR = "Linear.linear";
    // Re-aim the move in progress, keeping its type and its planned end.
    static constexpr std::string_view MOVEMENT_RETARGET = "retarget";

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double Infinity = std::numeric_limits<double>::infinity();

    // Debugging switches; they change nothing.
    static inline bool VERIFY_LISTENER_CLEANUP = false;
    bool traceMoveTo = false;

    ~Sprite() override;

    // Debugging: when true the construction hands the object to Garbage::track.
    virtual bool trackGarbage() const { return false; }

    // Back to a reusable state: off the stage, no signal listeners, no move, no pause causes, no
    // visibility rectangle, empty bounds and movement table. Size, position, visibility, alpha and
    // colour transform stay.
    virtual void reset();
    // The final release of everything the sprite holds; it is never laid out again.
    virtual void shutdown();
    // How an owner lets go of a view: shut down here, returned to their pool by pooled views.
    virtual void release();

    // Debugging: the event types this view may send.
    virtual std::vector<std::string_view> validEvents() const;
    // Debugging: asks whether listeners remain for the types; reports nothing.
    void verifyListenerCleanup(std::span<const std::string_view> types,
                               std::span<const std::string_view> exceptions = {}) const;

    // Stage hooks, called whenever the sprite is put on or taken off the stage. Composites insert
    // their parts after the base's addedToStageHandler, and remove them before the base's
    // removedFromStageHandler.
    virtual void addedToStageHandler(Event* event = nullptr);
    virtual void removedFromStageHandler(Event* event = nullptr);
    // Frame and key hooks: only the root listens to the stage; every owner forwards to its parts.
    virtual void enterFrameHandler(Event* event = nullptr);
    // Keeps the device's back, menu and search keys from their default action.
    virtual void stage_keyDownHandler(KeyboardEvent& event);
    virtual void stage_keyUpHandler(KeyboardEvent& event);

    // The index of the end marker in the parent's list (where parts go that keep their order); 0
    // without a parent, and just after the sprite when the marker is not in the parent's list.
    int nextSiblingIndex() const;

    // The size the view wants within the bound. The answer is a point the view reuses: read it before
    // asking the same view again. Overrides repeat these defaults.
    virtual const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                                 double aspect = NaN);
    Point& preferredSizePoint() { return _layoutSize.preferredSizePoint(); }

    // Sets the layout size. Sizes are whole numbers: fractions are dropped toward zero and a size that
    // is not a number counts as 0. When neither side is 0, lays out (resizeChildren,
    // repositionChildren, render), whether or not the size changed.
    virtual void resize(double width, double height);
    // Jumps to (x, y) when not moving; re-aims a move in progress.
    void reposition(double x, double y);
    // Layout hooks of composites: give each part its size, and place each part from this view's x, y,
    // staticWidth and staticHeight. repositionChildren also runs after every move step.
    virtual void resizeChildren() {}
    virtual void repositionChildren() {}
    // Shifts the view at once (no move, no completion), then its parts through offsetPositionChildren.
    void offsetPosition(double dx, double dy);
    // By default lays the parts out again; composites shift each part with offsetPosition instead.
    virtual void offsetPositionChildren(double dx, double dy);
    // The last step of resize.
    virtual void render() {}

    // The layout box in stage coordinates: x and y follow the position at every move step, width and
    // height are the last size given to resize. Shared, so that another view can use it as its
    // visibility rectangle.
    const Rectangle& staticBounds() const { return _layoutSize.bounds(); }
    std::shared_ptr<const Rectangle> sharedStaticBounds() const { return _layoutSize.sharedBounds(); }
    // The last size given to resize; NaN before the first.
    double staticWidth() const { return _layoutSize.width(); }
    double staticHeight() const { return _layoutSize.height(); }

    // While set, the sprite is shown only when its staticBounds intersect the rectangle. The rectangle
    // is held by reference: a change to it takes effect at the next test.
    void setVisibilityRect(std::shared_ptr<const Rectangle> rect);
    void visibilityRectTest();

    // Composites override these so that their parts follow.
    void setVisible(bool visible) override { DisplayObjectContainer::setVisible(visible); }
    void setAlpha(double alpha) override { DisplayObjectContainer::setAlpha(alpha); }

    // True while a move is attached and advancing (not while a pause holds it).
    bool isMoving() const;
    // Moves to (x, y) by a movement type of the table, in `time` seconds when given. Every call ends in
    // exactly one "moveComplete" (at once, or when its tween ends) unless a later move or a reset
    // replaces it first. No type, "snap", a time of 0, a type not in the table, and "retarget" with no
    // move in progress go to the target at once.
    void moveTo(double x, double y, std::string_view type = {}, double time = NaN);

    // The movement table, created on first use holding "Linear.linear".
    MovementTable& movementTypeTweenParams();
    void setMovementTypeTweenParams(MovementTable table);
    // Stores the caller's entry under the type, completing it: its easing from its transition when it
    // has none.
    void setMovementTypeTweenParams(std::string_view type, std::shared_ptr<MovementParams> params);
    // The parameters of a move to (x, y) by the type, recorded for re-aiming; none for no type,
    // "snap" or a type not in the table. The answer is the sprite's one reused record.
    const MoveTweenParams* getMovementTypeTweenParams(double x, double y, std::string_view type = {},
                                                      double time = NaN);

    // Named signals: owners look a signal up by name and dispatch it.
    SignalMap& signals() { return _signals; }
    // The signal of that name, or null.
    Signal* signal(std::string_view name);
    // Removes every listener of every signal; the signals stay.
    void signalsReset();
    // A new signal under each name, replacing a signal of that name together with its listeners.
    template <class... Names>
    void signalsCreate(const Names&... names) {
        (createSignal(names), ...);
    }
    void signalsShutdown() { _signals.clear(); }

    // The one way to listen to a view, whether it announces by signal or by event: a signal of that name
    // when there is one ("moveComplete" is created on demand), else an event listener of that type,
    // called with the event (an Event*) as its one argument. The id removes it again.
    ListenerId subscribe(std::string_view name, Signal::Listener listener);
    void unsubscribe(std::string_view name, ListenerId id);
    // A member function: with signal parameters (or const SignalArgs&) for signals, with an Event
    // (or subclass) reference for events. The (object, member) pair identifies it.
    template <class T, class... A>
    void subscribe(std::string_view name, T* object, void (T::*member)(A...));
    template <class T, class... A>
    void unsubscribe(std::string_view name, T* object, void (T::*member)(A...));

    // The services of the global registry ("analytics", "flurryAnalytics", "localNotifications");
    // none when the registry holds no such service. A service is found when it is stored as a
    // shared_ptr of its interface or as a shared object (memory::Object) that implements it.
    std::shared_ptr<analytics::IAnalytics> analytics() const;
    std::shared_ptr<analytics::IFlurryAnalytics> flurryAnalytics() const;
    std::shared_ptr<notifications::ILocalNotifications> localNotifications() const;

    // Paused while any cause is set; pauseHandler and unpauseHandler run at the first cause and when
    // the last goes. Without a cause, removePause clears them all.
    bool isPaused() const { return _pauseCauses.any(); }
    bool isPauseCause(std::string_view cause) const;
    void addPause(std::string_view cause);
    void removePause(std::optional<std::string_view> cause = std::nullopt);
    // Hold the move in progress, and resume a move held so.
    virtual void pauseHandler();
    virtual void unpauseHandler();

    // Colour multipliers from 0xRRGGBB and an alpha of 0 to 255.
    void setTintHex(std::uint32_t rgb = 0xFFFFFF, std::uint32_t alpha = 255);
    // Replaces the colour transform with these multipliers; composites forward it to their parts.
    virtual void setTint(double r = 1, double g = 1, double b = 1, double a = 1);

protected:
    friend class runtime::memory::Construction;

    Sprite();

    // The base construction: registers with Garbage when asked to, runs reset() (the most derived),
    // turns pointer input off for the sprite itself and starts listening for being added to the stage.
    void initialize() override;

    // Composites: a part directly after this view in its parent's list (parts inserted one after
    // another end up in reverse order), or directly before the end marker (they keep their order).
    // Nothing happens without a parent.
    void insertPartAfter(const runtime::display::DisplayObjectPtr& part);
    void insertPartBeforeEnd(const runtime::display::DisplayObjectPtr& part);
    // The object before which this view's run of parts ends: the sprite itself unless a composite sets
    // a marker (null sets the sprite itself again).
    void setEndChildren(const runtime::display::DisplayObjectPtr& marker);
    runtime::display::DisplayObject* endChildren() const;

    // The move step, the completion and a stop from outside. Every move ends in the completion, the
    // immediate ones too, so an override hears of each; it calls the base to send "moveComplete".
    void moveTween_onUpdateHandler();
    virtual void moveTween_onCompleteHandler();
    void moveTween_onStopHandler();

private:
    enum class EndChildren { Self, Marker, None };

    void onAddedToStage(Event& event);
    void onRemovedFromStage(Event& event);
    void createSignal(std::string_view name);
    Signal* signalForSubscribe(std::string_view name);
    void startMoveTween(const MoveTweenParams& params);
    // Stops the tween without its handlers; the retarget record stays.
    void stopMoveTween();
    void clearRetargetRecord();
    // Drops the move in progress, clears its record and dispatches "moveComplete"; reached only
    // through moveTween_onCompleteHandler, for immediate and tweened moves alike.
    void completeMove();
    // Enters a type the table lacks, in a spare entry when there is one.
    void enterMovementType(std::string_view type, std::shared_ptr<MovementParams> params);
    // Empties the table (it comes back holding only the linear type) and keeps its entries as spares.
    void dropMovementTypes();

    LayoutSize _layoutSize{NaN};
    EndChildren _endChildrenKind = EndChildren::Self;
    std::weak_ptr<runtime::display::DisplayObject> _endChildren;
    std::shared_ptr<const Rectangle> _visibilityRect;
    SignalMap _signals;
    std::optional<MovementTable> _movementTypeTweenParams;
    // The entries a reset took out of the table, kept to hold the types entered again after it: a
    // pooled sprite that registers its movement types on every use then allocates no entry.
    std::vector<MovementTable::node_type> _spareMovementEntries;
    MoveTweenParams _moveTweenParams;
    std::shared_ptr<runtime::tween::Tween> _moveTween;
    // Set while a pause holds the move in progress, so that only that move resumes.
    bool _moveHeldByPause = false;
    // When the pause took hold of it, in seconds on the clock since start.
    double _moveHeldAt = NaN;
    // Empty for none; assigned in place so that moves reuse its storage.
    std::string _moveRetargetType;
    double _moveRetargetEndTime = NaN;
    PauseCauses _pauseCauses;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace core::display

#include "core/display/detail/SpriteSubscription.hpp"
