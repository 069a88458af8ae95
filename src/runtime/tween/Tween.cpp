/*
 * Moves a set of properties from the values read at play to their targets as the clock advances.
 * Starting registers the tween with TweenSystem and applies progress 0; each advance then works
 * out the elapsed time and either applies an eased step or finishes on the targets. Elapsed time
 * is a stored sum plus the running stretch, which lets a move be held and resumed. Because
 * handlers may stop or replay the tween, a run counter is compared after calling out, before
 * anything further is reported.
 */
#include "runtime/tween/Tween.hpp"

#include "runtime/errors/Assert.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <cmath>

namespace runtime::tween {

std::shared_ptr<Tween> Tween::create() {
    return std::shared_ptr<Tween>(new Tween());
}

Tween::Tween() {
    // Views move x and y: room for both without allocating per move.
    _properties.reserve(2);
}

double Tween::nowMilliseconds() {
    return time::Clock::current().millisecondsSinceStart();
}

Tween& Tween::to(Getter getter, Setter setter, double target) {
    _properties.push_back(Property{std::move(getter), std::move(setter), 0, target});
    return *this;
}

Tween& Tween::clearProperties() {
    _properties.clear();
    return *this;
}

Tween& Tween::duration(double seconds) {
    // NaN, infinite and negative durations become 0, which makes play finish at once.
    _duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // Kept in the clock's own unit, so fixed steps of whole milliseconds meet the end exactly.
    _durationMs = _duration * 1000;
    return *this;
}

Tween& Tween::easing(EasingFunction curve) {
    _easing = curve;
    return *this;
}

Tween& Tween::owner(std::weak_ptr<const void> object) {
    _owner = std::move(object);
    // An expired weak_ptr looks the same as one never set, so this flag tells a lost owner from no
    // owner.
    _hasOwner = true;
    return *this;
}

Tween& Tween::onStep(Handler handler) {
    _onStep = std::move(handler);
    return *this;
}

Tween& Tween::onComplete(Handler handler) {
    _onComplete = std::move(handler);
    return *this;
}

Tween& Tween::onStop(Handler handler) {
    _onStop = std::move(handler);
    return *this;
}

Tween& Tween::clearHandlers() {
    _onStep = nullptr;
    _onComplete = nullptr;
    _onStop = nullptr;
    return *this;
}

double Tween::elapsedSeconds() const {
    return elapsedMilliseconds() / 1000;
}

double Tween::elapsedMilliseconds() const {
    if (!_active || _held) {
        return _elapsedBeforeMs;
    }
    return _elapsedBeforeMs + (nowMilliseconds() - _stretchStartMs);
}

void Tween::call(const Handler& handler) const {
    if (handler) {
        // A copy: the handler may replace or clear this tween's handlers while it runs.
        Handler running = handler;
        running();
    }
}

void Tween::play() {
    const std::shared_ptr<Tween> self = weak_from_this().lock();
    SNOUTWICK_ASSERT(self, "tweens are made by Tween::create");
    std::shared_ptr<const void> keepOwner;
    if (_hasOwner) {
        keepOwner = _owner.lock();
        if (!keepOwner) {
            _active = false;
            return;
        }
    }
    // A new run number makes an interrupted step of the previous run skip its remaining handler.
    ++_run;
    for (Property& property : _properties) {
        property.start = property.get ? property.get() : 0;
    }
    _active = true;
    _held = false;
    _elapsedBeforeMs = 0;
    _stretchStartMs = nowMilliseconds();
    if (self) {
        TweenSystem::add(self);
    }
    if (_duration <= 0) {
        finish();
        return;
    }
    const unsigned run = _run;
    apply(0);
    // If a setter stopped the move, the counter has changed and the step is not reported.
    if (run == _run) {
        call(_onStep);
    }
}

void Tween::stop() {
    if (!_active) {
        return;
    }
    // Must be read before _active is cleared, since elapsedMilliseconds ignores the running
    // stretch of an inactive tween. The state is complete before the handler runs, so the handler
    // may play again.
    _elapsedBeforeMs = elapsedMilliseconds();
    _active = false;
    _held = false;
    ++_run;
    call(_onStop);
}

void Tween::hold() {
    if (!_active || _held) {
        return;
    }
    _elapsedBeforeMs = elapsedMilliseconds();
    _held = true;
}

void Tween::resume() {
    if (!_active || !_held) {
        return;
    }
    _held = false;
    // Only the stretch start moves, so held time does not count: 400 ms run before the hold plus
    // 100 ms after it gives 500 ms.
    _stretchStartMs = nowMilliseconds();
}

void Tween::apply(double progress) {
    const double eased = _easing != nullptr ? _easing(progress) : progress;
    for (Property& property : _properties) {
        if (property.set) {
            // From 100 to 200, an eased value of 0.25 sets 125; a curve that overshoots also
            // carries the property past its target.
            property.set(property.start + (property.target - property.start) * eased);
        }
    }
}

void Tween::finish() {
    for (Property& property : _properties) {
        if (property.set) {
            // Sets the target itself instead of easing progress 1, so rounding in a curve cannot
            // leave the property slightly off.
            property.set(property.target);
        }
    }
    _elapsedBeforeMs = _durationMs;
    _active = false;
    const unsigned ended = ++_run;
    call(_onStep);
    // The last step's handler may have started the tween again: then this end is not reported.
    if (_run == ended) {
        call(_onComplete);
    }
}

void Tween::advance(double nowMs) {
    if (!_active || _held) {
        return;
    }
    std::shared_ptr<const void> keepOwner;
    if (_hasOwner) {
        keepOwner = _owner.lock();
        if (!keepOwner) {
            // The object is gone: its handlers would reach freed state.
            _active = false;
            ++_run;
            return;
        }
    }
    const double elapsed = _elapsedBeforeMs + (nowMs - _stretchStartMs);
    if (elapsed >= _durationMs) {
        finish();
        return;
    }
    const unsigned run = _run;
    // A reading earlier than the stretch start gives negative elapsed time, which counts as
    // progress 0. The duration is above 0 here, because otherwise the branch above would have
    // finished the move.
    apply(elapsed > 0 ? elapsed / _durationMs : 0);
    if (run == _run) {
        call(_onStep);
    }
}

} // namespace runtime::tween
