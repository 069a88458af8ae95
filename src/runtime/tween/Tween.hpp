#pragma once

#include "runtime/tween/Easing.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace runtime::tween {

// A timed move of numeric properties from their values at play to their targets, eased over a
// duration in seconds on the one clock (runtime::time::Clock::current()). Advanced by TweenSystem::tick
// once per frame.
//
// A tween can be configured again and replayed, so a view that moves every frame keeps one tween and
// allocates nothing per move. While it runs the tween system holds a reference to it, and each step
// holds its owner (when one is set); a tween whose owner is gone stops without calling anything.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;
    using Handler = std::function<void()>;

    static std::shared_ptr<Tween> create();

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Configuration, read at the next play. Setters only set their value: they must not reconfigure
    // or replay this tween.
    Tween& to(Getter getter, Setter setter, double target);
    Tween& clearProperties();
    std::size_t numProperties() const { return _properties.size(); }
    // Seconds; a duration that is not a positive number makes the move end at its first step.
    Tween& duration(double seconds);
    // None means linear.
    Tween& easing(EasingFunction curve);
    // The object the properties belong to: once it is gone the tween stops quietly.
    Tween& owner(std::weak_ptr<const void> object);

    // After every change of the values (the first at play, the last at the end).
    Tween& onStep(Handler handler);
    // Once, after the last step, when the move reached its end.
    Tween& onComplete(Handler handler);
    // Once, when stop() ends the move before its end (also through TweenSystem::stopAll).
    Tween& onStop(Handler handler);
    Tween& clearHandlers();

    // Starts (or restarts) the move: start values are read now and the first step is applied at once.
    void play();
    // Ends the move where it is, without completion.
    void stop();
    // A held move does not advance; resume goes on with the time it had left.
    void hold();
    void resume();

    // Started and neither ended nor stopped (held or not).
    bool isActive() const { return _active; }
    // Active and advancing.
    bool isPlaying() const { return _active && !_held; }
    bool isHeld() const { return _active && _held; }
    double durationSeconds() const { return _duration; }
    double elapsedSeconds() const;

private:
    friend class TweenSystem;

    struct Property {
        Getter get;
        Setter set;
        double start = 0;
        double target = 0;
    };

    Tween();
    static double nowMilliseconds();
    double elapsedMilliseconds() const;
    // One frame's step at the given clock reading (milliseconds).
    void advance(double nowMs);
    void apply(double progress);
    void finish();
    void call(const Handler& handler) const;

    std::vector<Property> _properties;
    double _duration = 0;
    double _durationMs = 0;
    EasingFunction _easing = nullptr;
    std::weak_ptr<const void> _owner;
    bool _hasOwner = false;
    Handler _onStep;
    Handler _onComplete;
    Handler _onStop;

    bool _active = false;
    bool _held = false;
    bool _listed = false;
    // Time already run before the current stretch, and when the current stretch began (milliseconds).
    double _elapsedBeforeMs = 0;
    double _stretchStartMs = 0;
    // Changes at every play and stop, so a step can tell when a handler ended or restarted the move.
    unsigned _run = 0;
};

} // namespace runtime::tween
