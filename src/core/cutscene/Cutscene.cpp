/*
 * Plays a scripted scene: it builds backdrops, actors and elements from a definition, then runs
 * the script line by line from the frame handler until something pauses it. Each wait and each
 * ending is a named pause cause; taps, keys, finished moves and a timer lift the cause that
 * belongs to them, and the script resumes once nothing pauses it. The views are not children of
 * the player but siblings in its parent, kept in order by empty marker sprites, so they can be
 * placed only once the player has a parent. Initialization has to come before layout and frames.
 */
#include "core/cutscene/Cutscene.hpp"

#include "core/audio/Sound.hpp"
#include "core/cutscene/CutsceneLook.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/cutscene/ScriptLine.hpp"
#include "core/display/Image.hpp"
#include "core/display/MovementParams.hpp"
#include "core/display/Quad.hpp"
#include "core/display/TextStyle.hpp"
#include "core/utils/MathUtils.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/events/MouseEvent.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/time/Timeouts.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace core::cutscene {

using runtime::events::Keyboard;
using runtime::events::MouseEvent;
using Words = std::vector<std::string_view>;

namespace {

constexpr std::string_view WORD_GUI = "gui";
constexpr std::string_view WORD_ACTOR = "actor";
constexpr std::string_view WORD_ELEMENT = "element";
constexpr std::string_view WORD_CUE = "cue";

double whole(double value) {
    return utils::MathUtils::toInt32(value);
}

// The word at an index, or empty past the end.
std::string_view wordAt(const Words& words, std::size_t index) {
    return index < words.size() ? words[index] : std::string_view();
}

std::optional<double> numberOf(std::string_view word) {
    return display::TextStyle::readNumber(word);
}

// Five words for one wait. executeWait tests them before it looks for keys, so an actor keyed
// "click" cannot be the first one waited for.
bool isWaitForPlayer(std::string_view word) {
    return word == "user" || word == "player" || word == "click" || word == "touch" || word == "tap";
}

// Both sides of a move wait build the cause here: executeWait adds it and part_moveCompleteHandler
// removes it, so the two strings have to match exactly.
std::string moveCause(std::string_view key) {
    std::string cause(key);
    cause += Cutscene::PAUSE_MOVE_SUFFIX;
    return cause;
}

} // namespace

// Marks a stretch in which the player handles an event or a timer. While the count is above zero,
// releasePart defers the release of views, and the held pointer keeps the player alive if a
// listener drops the last outside reference. Scopes can nest, hence a counter and not a flag.
class Cutscene::HandlingScope {
public:
    explicit HandlingScope(Cutscene& player)
        : _player(player)
        , _keep(player.sharedAs<Cutscene>()) {
        ++_player._handling;
    }
    ~HandlingScope() { --_player._handling; }
    // A copy would lower the count a second time for a single raise.
    HandlingScope(const HandlingScope&) = delete;
    HandlingScope& operator=(const HandlingScope&) = delete;

private:
    Cutscene& _player;
    // Members are destroyed after the destructor's body, so the player still exists when the count
    // is lowered.
    std::shared_ptr<Cutscene> _keep;
};

// Starts on the empty definition, which stays in place when no resource answers to the name, so
// the rest of the code reads _definition without a null check.
Cutscene::Cutscene(std::optional<std::string> name)
    : _sceneName(name.value_or(""))
    , _definition(CutsceneDef::empty()) {}

// The markers are created here but enter a container only in insertMarkers, when the player is
// added to the stage.
void Cutscene::initialize() {
    Sprite::initialize();
    _defaultMarks = MarkTable::base();
    for (MarkerPtr* marker :
         {&_backdropStart, &_backdropEnd, &_actorStart, &_actorEnd, &_guiStart, &_guiEnd}) {
        *marker = std::make_shared<display::NativeSprite>();
    }
    addLayer(std::string(LAYER_BACKDROP));
    addLayer(std::string(LAYER_GUI));
    createControls();
    loadScene();
}

void Cutscene::createControls() {
    _skipControl = runtime::memory::create<display::Image>(std::string(SKIP_CONTROL_IMAGE),
                                                           display::Image::SCALE_MODE_FIT, false);
    _skipControl->setMouseEnabled(true);
    _skipControl->addEventListener(MouseEvent::CLICK, this, &Cutscene::skipControl_clickHandler);
    // This order fixes the indices that setControlsVisible relies on: 0 is pause, 1 is resume, 2
    // is rewind.
    for (const std::string_view image : {PAUSE_CONTROL_IMAGE, RESUME_CONTROL_IMAGE, REWIND_CONTROL_IMAGE}) {
        auto control = runtime::memory::create<display::Image>(std::string(image),
                                                               display::Image::SCALE_MODE_FIT, false);
        control->setVisible(false);
        _playbackControls.push_back(std::move(control));
    }
}

// Reads colour and opacity from _definition, so loadScene calls it only after the resource's
// definition is in place.
void Cutscene::createStageFill() {
    auto fill = runtime::memory::create<display::Quad>(true);
    fill->setColor(_definition->stage().color);
    fill->setOpacity(_definition->stage().alpha);
    // The fill takes every tap at any opacity: a scene shown as an overlay is modal.
    fill->setMouseEnabled(true);
    fill->addEventListener(MouseEvent::CLICK, this, &Cutscene::stageFill_clickHandler);
    _stageFill = std::move(fill);
    addChild(_stageFill);
}

void Cutscene::loadScene() {
    _resource = CutsceneResource::resourceNamed(_sceneName);
    if (_resource) {
        _definition = _resource->definition();
    }
    createStageFill();

    // The listeners hold the player weakly. The player owns the views, so a strong pointer inside
    // a view's listener would form a cycle that keeps both alive.
    const std::weak_ptr<Cutscene> self = sharedAs<Cutscene>();
    _actors.reserve(_definition->actors().size());
    for (const auto& [key, record] : _definition->actors()) {
        // The entry points at the record inside the definition, so _definition has to outlive
        // _actors; shutdown clears the actors before it lets the definition go.
        ActorEntry actor{key, &record, createDisplayObject(record.look), {}};
        if (_resource) {
            const auto& remembered = _resource->lastActorMarks();
            // An actor that was moved earlier under this resource starts at the mark it was last
            // sent to; the others keep the default mark.
            if (const auto found = remembered.find(key); found != remembered.end()) {
                actor.mark = found->second;
            }
        }
        // Actors and backdrops start hidden and wait for a show or backdrop line. The visibility
        // of elements is not touched while loading.
        actor.view->setVisible(false);
        actor.moveListener = actor.view->subscribe(MOVE_COMPLETE, [self, key = key](const SignalArgs&) {
            if (const auto player = self.lock()) {
                player->part_moveCompleteHandler(key);
            }
        });
        _actors.push_back(std::move(actor));
    }
    for (const auto& [key, record] : _definition->elements()) {
        auto element = runtime::memory::create<CutsceneElement>(record.elementName);
        element->setName(key);
        if (record.reflectX) {
            element->setReflectX(true);
        }
        addElement(key, std::move(element));
    }
    _backdrops.reserve(_definition->backdrops().size());
    for (const auto& [key, record] : _definition->backdrops()) {
        BackdropEntry backdrop{key, createDisplayObject(record)};
        backdrop.view->setVisible(false);
        _backdrops.push_back(std::move(backdrop));
    }

    const std::vector<std::string>& lines = _definition->script();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Collecting the cues up front lets goto jump forward to a line that has not run yet. The
        // raw lines are scanned, before variables are filled in, and of two cues with the same
        // name the later line wins.
        if (const std::optional<std::string_view> cue = ScriptLine::cueDefinedBy(lines[index])) {
            _cues.insert_or_assign(std::string(*cue), static_cast<int>(index));
        }
    }
    _variables.clear();
    _currentLine = -1;
    removePause();
    cancelTimedWait();
}

display::SpritePtr Cutscene::createDisplayObject(const PictureRecord& record) {
    display::SpritePtr view = CutsceneLook::create(record, record.reflectX);
    return view;
}

std::unique_ptr<CutsceneEvent> Cutscene::newCutsceneEvent(std::string_view type) {
    return std::make_unique<CutsceneEvent>(type);
}

void Cutscene::shutdown() {
    // Keeps the player alive until the base class is done, even if the last outside reference goes
    // away on the way. The flag is raised before any part is taken down, so handlers that fire
    // meanwhile return early.
    const std::shared_ptr<Cutscene> keep = sharedAs<Cutscene>();
    _shutDown = true;
    if (_skipControl) {
        _skipControl->removeEventListener(MouseEvent::CLICK, this, &Cutscene::skipControl_clickHandler);
        _skipControl->shutdown();
        releasePart(std::move(_skipControl));
    }
    for (display::SpritePtr& control : _playbackControls) {
        control->shutdown();
        releasePart(std::move(control));
    }
    _playbackControls.clear();
    // insertMarkers fills this list, so it is empty for a player that was never added to the
    // stage.
    for (const MarkerPtr& marker : _allMarkers) {
        marker->shutdown();
    }
    if (_stageFill) {
        _stageFill->removeEventListener(MouseEvent::CLICK, this, &Cutscene::stageFill_clickHandler);
        _stageFill->shutdown();
        releasePart(std::move(_stageFill));
    }
    for (ActorEntry& actor : _actors) {
        actor.view->unsubscribe(MOVE_COMPLETE, actor.moveListener);
        actor.view->shutdown();
        releasePart(std::move(actor.view));
    }
    _actors.clear();
    // Each turn removes one entry, which ends the loop; taking the last one spares shifting the
    // others.
    while (!_elements.empty()) {
        removeElement(_elements.back().key);
    }
    for (BackdropEntry& backdrop : _backdrops) {
        backdrop.view->shutdown();
        releasePart(std::move(backdrop.view));
    }
    _backdrops.clear();
    _currentBackdrop.reset();
    _definition = CutsceneDef::empty();
    _cues.clear();
    _variables.clear();
    _loopingSounds.stopAll();
    cancelTimedWait();
    Sprite::shutdown();
}

// Takes over the caller's reference. Outside a dispatch that reference simply ends with this call;
// during one it passes to the release queue, so the part is not destroyed under its own running
// code.
void Cutscene::releasePart(display::SpritePtr part) {
    // A part shut down while one of the player's dispatches runs may itself be the one dispatching.
    if (_handling > 0) {
        runtime::memory::deferRelease(std::move(part));
    }
}

void Cutscene::setVar(const std::string& name, std::string value) {
    _variables.insert_or_assign(name, std::move(value));
}

// A name that was never set reads as "0", so substitution has a value for it too.
std::string Cutscene::getVar(std::string_view name) const {
    const auto found = _variables.find(name);
    return found == _variables.end() ? std::string("0") : found->second;
}

std::optional<int> Cutscene::cueLine(std::string_view name) const {
    const auto found = _cues.find(name);
    return found == _cues.end() ? std::nullopt : std::optional<int>(found->second);
}

// An ended scene is a paused one: these three causes hold the script like other pauses and also
// tell dispatchEndEvent what to report.
bool Cutscene::hasEnded() const {
    return isPauseCause(PAUSE_ABORT) || isPauseCause(PAUSE_SKIP) || isPauseCause(PAUSE_FINISH);
}

// --- Layers and the stage list.

void Cutscene::addLayer(const std::string& name, std::optional<std::string_view> neighbour, bool after) {
    Layer layer{name, std::make_shared<display::NativeSprite>(), std::make_shared<display::NativeSprite>()};
    // Without a known neighbour, after means the end of the list and before means its start. With
    // layers A and B, adding C after A gives A, C, B, while adding it after an unknown name gives
    // A, B, C.
    auto at = _layers.end();
    if (neighbour) {
        const auto found = std::find_if(_layers.begin(), _layers.end(),
                                        [&](const Layer& each) { return each.name == *neighbour; });
        if (found != _layers.end()) {
            at = after ? found + 1 : found;
        } else if (!after) {
            at = _layers.begin();
        }
    } else if (!after) {
        at = _layers.begin();
    }
    _layers.insert(at, std::move(layer));
}

// An unknown layer falls back to _backdropEnd for its start and _guiStart for its end; in the
// order set by insertMarkers, the actors and the layers lie between these two. The result can
// refer to an entry of _layers, so it must not be kept across addLayer.
const Cutscene::MarkerPtr& Cutscene::getLayerMarker(std::string_view name, bool end) const {
    const auto found =
        std::find_if(_layers.begin(), _layers.end(), [&](const Layer& each) { return each.name == name; });
    if (found == _layers.end()) {
        return end ? _guiStart : _backdropEnd;
    }
    return end ? found->end : found->start;
}

std::vector<std::string> Cutscene::layerNames() const {
    std::vector<std::string> names;
    for (const Layer& layer : _layers) {
        names.push_back(layer.name);
    }
    return names;
}

// Lines the markers up directly after the player in its parent. With the player at index 3 and two
// layers, _backdropStart gets 4, _actorEnd 7, the layers 8 to 11 and _guiEnd 13. A parent is
// required; addedToStageHandler checks for one first.
void Cutscene::insertMarkers() {
    _allMarkers.clear();
    _allMarkers.insert(_allMarkers.end(), {_backdropStart, _backdropEnd, _actorStart, _actorEnd});
    for (const Layer& layer : _layers) {
        _allMarkers.push_back(layer.start);
        _allMarkers.push_back(layer.end);
    }
    _allMarkers.push_back(_guiStart);
    _allMarkers.push_back(_guiEnd);

    runtime::display::DisplayObjectContainer* container = parent();
    // All markers leave before the player's index is read. If they left one by one during the
    // insertion, a repeated call would shift places already counted.
    for (const MarkerPtr& marker : _allMarkers) {
        marker->removeFromParent();
    }
    int index = container->getChildIndex(this) + 1;
    for (const MarkerPtr& marker : _allMarkers) {
        container->addChildAt(marker, index++);
    }
}

void Cutscene::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    runtime::display::DisplayObjectContainer* container = parent();
    if (container == nullptr || _shutDown) {
        return;
    }
    insertMarkers();
    // Inserted one after another at the same index: a later backdrop or actor ends up behind an earlier.
    for (const BackdropEntry& backdrop : _backdrops) {
        backdrop.view->removeFromParent();
    }
    for (const ActorEntry& actor : _actors) {
        actor.view->removeFromParent();
    }
    // Read after the removals, since taking out a view below the marker lowers the marker's index.
    const int backdropIndex = container->getChildIndex(_backdropEnd.get());
    for (const BackdropEntry& backdrop : _backdrops) {
        container->addChildAt(backdrop.view, backdropIndex);
    }
    // Read only now that the backdrops are in, because each of them pushed _actorEnd up by one.
    const int actorIndex = container->getChildIndex(_actorEnd.get());
    for (const ActorEntry& actor : _actors) {
        container->addChildAt(actor.view, actorIndex);
    }
    // Each element goes right before the marker of its layer, so of two elements in one layer the
    // later in _elements lies in front.
    for (const ElementEntry& entry : _elements) {
        insertBefore(entry.element, *getLayerMarker(entry.element->getLayer()));
    }
    // Placed last, just below the topmost marker, so that nothing else placed here covers the skip
    // control.
    insertBefore(_skipControl, *_guiEnd);
}

// The removal comes before the index is read, because an object below the marker shifts it. With
// the object at 2 and the marker at 5, the marker drops to 4, the object enters at 4 and the
// marker ends at 5 again. If the marker has no parent, the object stays where it is.
void Cutscene::insertBefore(const runtime::display::DisplayObjectPtr& object,
                            const runtime::display::DisplayObject& marker) {
    runtime::display::DisplayObjectContainer* container = marker.parent();
    if (container == nullptr) {
        return;
    }
    object->removeFromParent();
    container->addChildAt(object, container->getChildIndex(&marker));
}

void Cutscene::insertAfter(const runtime::display::DisplayObjectPtr& object,
                           const runtime::display::DisplayObject& marker) {
    runtime::display::DisplayObjectContainer* container = marker.parent();
    if (container == nullptr) {
        return;
    }
    object->removeFromParent();
    // The same shift as in insertBefore: with the object at 2 and the marker at 5, the marker
    // drops to 4 and the object enters at 5.
    container->addChildAt(object, container->getChildIndex(&marker) + 1);
}

// The foremost place among the actors is right before _actorEnd. While the markers are in no
// container there is nothing to reorder, and addedToStageHandler later places the actors in list
// order.
void Cutscene::liftActorToFront(ActorEntry& actor) {
    if (_actorEnd->parent() != nullptr) {
        insertBefore(actor.view, *_actorEnd);
    }
}

// Moves an element to one edge of its own layer without leaving the layer: right after the start
// marker, or right before the end marker when toEnd is set.
void Cutscene::executeSortElementToLayerBounds(CutsceneElement& element, bool toEnd) {
    if (element.parent() == nullptr || element.stage() == nullptr) {
        scriptTrace("sort: the scene is not on the stage");
        return;
    }
    const CutsceneElementPtr shared = element.sharedAs<CutsceneElement>();
    const MarkerPtr& marker = getLayerMarker(element.getLayer(), toEnd);
    if (toEnd) {
        insertBefore(shared, *marker);
    } else {
        insertAfter(shared, *marker);
    }
}

// --- Elements and lookups.

void Cutscene::addElement(const std::string& key, CutsceneElementPtr element) {
    // Keeps keys unique: an element already held under this key is shut down before the new one
    // takes its place. Passing null therefore just removes the old one.
    removeElement(key);
    if (!element) {
        return;
    }
    const std::weak_ptr<Cutscene> self = sharedAs<Cutscene>();
    ElementEntry entry{key, std::move(element)};
    entry.element->setMouseChildren(false);
    entry.moveListener = entry.element->subscribe(MOVE_COMPLETE, [self, key](const SignalArgs&) {
        if (const auto player = self.lock()) {
            player->part_moveCompleteHandler(key);
        }
    });
    _elements.push_back(std::move(entry));
}

void Cutscene::removeElement(std::string_view key) {
    const auto found = std::find_if(_elements.begin(), _elements.end(),
                                    [key](const ElementEntry& entry) { return entry.key == key; });
    if (found == _elements.end()) {
        return;
    }
    // Pointer and listener are taken out before the entry is erased. After the erase, key must not
    // be read: it may view the string of the erased entry, as it does when shutdown calls.
    const CutsceneElementPtr element = std::move(found->element);
    const runtime::signals::ListenerId listener = found->moveListener;
    _elements.erase(found);
    element->unsubscribe(MOVE_COMPLETE, listener);
    element->shutdown();
    releasePart(element);
}

const Cutscene::ActorEntry* Cutscene::findActor(std::string_view key) const {
    const auto found = std::find_if(_actors.begin(), _actors.end(),
                                    [key](const ActorEntry& actor) { return actor.key == key; });
    return found == _actors.end() ? nullptr : &*found;
}

// Casting const away is allowed because this overload runs on a player that is not const. The
// pointer holds only until _actors changes.
Cutscene::ActorEntry* Cutscene::findActor(std::string_view key) {
    return const_cast<ActorEntry*>(std::as_const(*this).findActor(key));
}

const Cutscene::ElementEntry* Cutscene::findElement(std::string_view key) const {
    const auto found = std::find_if(_elements.begin(), _elements.end(),
                                    [key](const ElementEntry& entry) { return entry.key == key; });
    return found == _elements.end() ? nullptr : &*found;
}

Cutscene::BackdropEntry* Cutscene::findBackdrop(std::string_view key) {
    const auto found = std::find_if(_backdrops.begin(), _backdrops.end(),
                                    [key](const BackdropEntry& backdrop) { return backdrop.key == key; });
    return found == _backdrops.end() ? nullptr : &*found;
}

display::SpritePtr Cutscene::backdropDisplayObject(std::string_view key) const {
    const auto found = std::find_if(_backdrops.begin(), _backdrops.end(),
                                    [key](const BackdropEntry& backdrop) { return backdrop.key == key; });
    return found == _backdrops.end() ? nullptr : found->view;
}

display::SpritePtr Cutscene::actorDisplayObject(std::string_view key) const {
    const ActorEntry* actor = findActor(key);
    return actor != nullptr ? actor->view : nullptr;
}

std::optional<CutsceneMark> Cutscene::actorMark(std::string_view key) const {
    const ActorEntry* actor = findActor(key);
    return actor != nullptr ? std::optional<CutsceneMark>(actor->mark) : std::nullopt;
}

CutsceneElementPtr Cutscene::element(std::string_view key) const {
    const ElementEntry* entry = findElement(key);
    return entry != nullptr ? entry->element : nullptr;
}

// The message is dropped, so a script line that cannot be carried out goes unreported and the
// script carries on.
void Cutscene::scriptTrace(std::string_view) {}

// --- Frames, taps and keys.

void Cutscene::enterFrameHandler(Event* event) {
    if (_shutDown) {
        return;
    }
    const HandlingScope handling(*this);
    Sprite::enterFrameHandler(event);
    int lines = 0;
    // Runs lines back to back until one adds a pause. The cap keeps a goto loop without a wait
    // from hanging the frame: with a cap of 100, 100 lines run, the next turn breaks out, and the
    // following frame continues from _currentLine.
    while (!isPaused() && !_shutDown) {
        if (lines++ == MAX_LINES_PER_FRAME) {
            scriptTrace("the script ran the most lines one frame allows; it goes on next frame");
            break;
        }
        advance();
    }
    // Walks by index and holds a copy of the pointer, because an element's handler may lead to
    // elements being added or removed. That would invalidate the iterators of a range loop and
    // could destroy the element while it runs.
    for (std::size_t index = 0; index < _elements.size(); ++index) {
        const CutsceneElementPtr element = _elements[index].element;
        element->enterFrameHandler();
    }
    dispatchEndEvent();
}

// Called at the end of each handled frame, so the event goes out again every frame for as long as
// the cause stands. If several causes are set, abort wins over skip and skip over finish.
void Cutscene::dispatchEndEvent() {
    std::string_view type;
    if (isPauseCause(PAUSE_ABORT)) {
        type = CutsceneEvent::ABORT;
    } else if (isPauseCause(PAUSE_SKIP)) {
        type = CutsceneEvent::SKIP;
    } else if (isPauseCause(PAUSE_FINISH)) {
        type = CutsceneEvent::FINISH;
    } else {
        return;
    }
    const std::unique_ptr<CutsceneEvent> event = newCutsceneEvent(type);
    dispatchEvent(*event);
}

void Cutscene::stageFill_clickHandler(Event&) {
    const HandlingScope handling(*this);
    bool typing = false;
    // All captions are completed in one go: with two still typing, the first tap finishes both and
    // the second lifts the wait.
    for (const ElementEntry& entry : _elements) {
        if (entry.element->isAnimating()) {
            entry.element->fastForward();
            typing = true;
        }
    }
    // A tap that completes the captions does not also end the wait.
    if (!typing) {
        removePause(PAUSE_CLICK);
    }
}

void Cutscene::skipControl_clickHandler(Event&) {
    const HandlingScope handling(*this);
    executeSkip();
}

void Cutscene::stage_keyDownHandler(KeyboardEvent& event) {
    const HandlingScope handling(*this);
    Sprite::stage_keyDownHandler(event);
    // The back key acts on key down, the other abort keys on key up. The flag is tested after the
    // base handler, which may have led to a shutdown.
    if (event.keyCode() == Keyboard::BACK && !_shutDown) {
        executeAbort();
    }
}

void Cutscene::stage_keyUpHandler(KeyboardEvent& event) {
    const HandlingScope handling(*this);
    Sprite::stage_keyUpHandler(event);
    if (_shutDown) {
        return;
    }
    switch (event.keyCode()) {
    case Keyboard::SPACE:
    case Keyboard::ENTER:
        // Unlike a tap on the stage fill, these keys lift the wait even while captions are still
        // typing.
        removePause(PAUSE_CLICK);
        break;
    case Keyboard::ESCAPE:
    case Keyboard::BACKSPACE:
    case Keyboard::SKIP_BACKWARD:
        executeAbort();
        break;
    default:
        break;
    }
}

// Runs when a move of an actor or element completes. It changes something only if executeWait has
// added a cause for that key; a move nobody waits for ends without effect.
void Cutscene::part_moveCompleteHandler(std::string_view key) {
    if (_shutDown) {
        return;
    }
    const std::string cause = moveCause(key);
    if (isPauseCause(cause)) {
        removePause(cause);
    }
}

// An id of 0 stands for no running timer, so a second call does nothing.
void Cutscene::cancelTimedWait() {
    if (_timedWait != 0) {
        runtime::time::Timeouts::clearTimeout(_timedWait);
        _timedWait = 0;
    }
}

// --- Layout.

void Cutscene::resizeChildren() {
    const double width = staticWidth();
    const double height = staticHeight();
    _stageFill->resize(width, height);
    for (const BackdropEntry& backdrop : _backdrops) {
        backdrop.view->resize(width, height);
    }
    for (const ActorEntry& actor : _actors) {
        // The record's scales are fractions of the scene's size: a scaleX of 0.5 in a scene 800
        // wide bounds the actor to 400. The view then chooses its preferred size within that box,
        // and it is this size that gets applied.
        const Point& size = actor.view->getPreferredSizeBounded(whole(actor.record->scaleX * width),
                                                                whole(actor.record->scaleY * height));
        actor.view->resize(size.x, size.y);
    }
    for (const ElementEntry& entry : _elements) {
        CutsceneElement& element = *entry.element;
        // A scale that was not set is NaN and counts as 1, the full size of the scene. Left as
        // NaN, it would spoil the bounds.
        const double scaleX = std::isnan(element.getScaleX()) ? 1 : element.getScaleX();
        const double scaleY = std::isnan(element.getScaleY()) ? 1 : element.getScaleY();
        const Point& size = element.getPreferredSizeBounded(whole(scaleX * width), whole(scaleY * height));
        element.resize(size.x, size.y);
    }
    // Bounded by height alone, with no limit on the width: at most 30 high in a scene 600 high.
    const Point& skipSize = _skipControl->getPreferredSizeBounded(Infinity, 0.05 * height);
    _skipControl->resize(skipSize.x, skipSize.y);
}

void Cutscene::repositionChildren() {
    const double width = staticWidth();
    const double height = staticHeight();
    for (const BackdropEntry& backdrop : _backdrops) {
        // Centres a backdrop that came out smaller than the scene: a view 600 wide in a scene 800
        // wide starts 100 from the left.
        backdrop.view->reposition(x() + (width - backdrop.view->staticWidth()) / 2,
                                  y() + (height - backdrop.view->staticHeight()) / 2);
    }
    for (const ActorEntry& actor : _actors) {
        // Sends each actor to the mark it already has, which may lie elsewhere after a change of
        // size. The arguments view the strings inside actor.mark; they stay valid because
        // executeMoveActorToMark overwrites the mark only when it differs.
        executeMoveActorToMark(actor.key, actor.mark.anchor, actor.mark.stageMark, MOVEMENT_RETARGET);
    }
    for (const ElementEntry& entry : _elements) {
        const CutsceneMark mark = entry.element->mark();
        executeMoveElementToMark(*entry.element, mark.anchor, mark.stageMark, MOVEMENT_RETARGET);
    }
    // Bottom left corner: in a scene 600 high at y 0, a control 30 high lands at y 570.
    _skipControl->reposition(x(), y() + height - _skipControl->staticHeight());
}

// --- Placement.

MarkDefinition Cutscene::getMarkDefinitionForContext(std::string_view name,
                                                     const MarkTable* actorMarks) const {
    // A null actorMarks means the name is a mark on the stage and not an anchor on an actor. The
    // default marks are passed along in both cases.
    return MarkTable::lookup(name, actorMarks != nullptr ? *actorMarks : _definition->stage().marks,
                             _defaultMarks);
}

MarkPoint Cutscene::getMarkPositionForDisplayObject(const MarkDefinition& definition,
                                                    const display::Sprite& object) const {
    return definition.pointOn(object.staticWidth(), object.staticHeight());
}

// Finds the position at which the object's own point falls on the stage point, one axis at a time.
// With the scene at x 10, a stage point of 400 and an own point of 50, x becomes 360. If either
// point leaves an axis open, the object keeps its present coordinate there.
Cutscene::Point Cutscene::targetFor(const display::Sprite& object, const MarkPoint& stagePoint,
                                    const MarkPoint& ownPoint) const {
    Point target{object.x(), object.y()};
    if (stagePoint.x && ownPoint.x) {
        target.x = x() + *stagePoint.x - *ownPoint.x;
    }
    if (stagePoint.y && ownPoint.y) {
        target.y = y() + *stagePoint.y - *ownPoint.y;
    }
    return target;
}

// The two names come from different tables: mark from the stage's marks, anchor from the actor's
// own. Both points depend on present sizes, so views have to be resized before they are
// positioned. An unknown actor gives a default Point.
Cutscene::Point Cutscene::getActorPositionForMark(std::string_view key, std::string_view anchor,
                                                  std::string_view mark) const {
    const ActorEntry* actor = findActor(key);
    if (actor == nullptr) {
        return {};
    }
    const MarkPoint stagePoint = getMarkDefinitionForContext(mark).pointOn(staticWidth(), staticHeight());
    const MarkPoint ownPoint = getMarkPositionForDisplayObject(
        getMarkDefinitionForContext(anchor, &actor->record->marks), *actor->view);
    return targetFor(*actor->view, stagePoint, ownPoint);
}

// Works as for actors, except that the element resolves the anchor itself.
Cutscene::Point Cutscene::getElementPositionForMark(const CutsceneElement& element, std::string_view anchor,
                                                    std::string_view mark) const {
    const MarkPoint stagePoint = getMarkDefinitionForContext(mark).pointOn(staticWidth(), staticHeight());
    const MarkPoint ownPoint = element.getMarkPosition(element.getMarkDefinition(anchor));
    return targetFor(element, stagePoint, ownPoint);
}

// Has to run before moveTo is called with the same type. An entry already in the table is kept, so
// parameters set earlier for a type are not replaced.
void Cutscene::prepareMovementType(display::Sprite& object, std::string_view type) {
    // Every movement type a move names eases as named: the table starts with linear moves only.
    if (type.empty() || type == MOVEMENT_SNAP || type == MOVEMENT_RETARGET ||
        object.movementTypeTweenParams().contains(type)) {
        return;
    }
    object.setMovementTypeTweenParams(type, display::MovementParams::timed(std::string(type)));
}

// The mark is stored when the move starts, not when it arrives, so a relayout halfway retargets to
// the new mark. It also goes into the resource, where loadScene picks it up as the actor's
// starting mark.
void Cutscene::executeMoveActorToMark(std::string_view key, std::string_view anchor, std::string_view mark,
                                      std::string_view type, double seconds) {
    ActorEntry* actor = findActor(key);
    if (actor == nullptr) {
        return;
    }
    if (actor->mark.anchor != anchor || actor->mark.stageMark != mark) {
        actor->mark = CutsceneMark{std::string(anchor), std::string(mark)};
        if (_resource) {
            _resource->lastActorMarks().insert_or_assign(actor->key, actor->mark);
        }
    }
    const Point target = getActorPositionForMark(key, anchor, mark);
    // A second owner, so the view outlives moveTo even if a listener clears _actors meanwhile.
    const display::SpritePtr view = actor->view;
    prepareMovementType(*view, type);
    view->moveTo(target.x, target.y, type, seconds);
}

// Unlike an actor's mark, an element's is not stored in the resource, so loadScene does not bring
// it back.
void Cutscene::executeMoveElementToMark(CutsceneElement& element, std::string_view anchor,
                                        std::string_view mark, std::string_view type, double seconds) {
    if (element.mark().anchor != anchor || element.mark().stageMark != mark) {
        element.setMark(CutsceneMark{std::string(anchor), std::string(mark)});
    }
    const Point target = getElementPositionForMark(element, anchor, mark);
    prepareMovementType(element, type);
    element.moveTo(target.x, target.y, type, seconds);
}

// --- The script.

void Cutscene::advance() {
    const std::vector<std::string>& lines = _definition->script();
    // In a script of three lines, _currentLine 2 gives 3 >= 3: the line number is parked at 3,
    // past the last line, and the scene finishes. An empty script finishes on the first call.
    if (_currentLine + 1 >= static_cast<int>(lines.size())) {
        _currentLine = static_cast<int>(lines.size());
        executeFinish();
        return;
    }
    ++_currentLine;
    // Variables are filled in when the line runs, so one line can act differently on a second pass
    // through a loop. The words are views of this text, so _lineText must not change until the
    // command has been carried out.
    ScriptLine::substitute(
        lines[static_cast<std::size_t>(_currentLine)], [this](std::string_view name) { return getVar(name); },
        _lineText);
    ScriptLine::split(_lineText, _words);
    executeFromComponents(_words);
}

void Cutscene::executeFromComponents(const Words& words) {
    _command.assign(wordAt(words, 0));
    // Only the command word ignores case; keys, names and settings are matched as written. The
    // parameter is an unsigned char because tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(_command.begin(), _command.end(), _command.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view command = _command;
    const std::string_view first = wordAt(words, 1);
    // A line whose first word is "--" is a remark and has no effect.
    if (command == "--") {
        return;
    }
    if (command == "backdrop") {
        executeSetBackdrop(first);
    } else if (command == "set") {
        if (first == "backdrop") {
            executeSetBackdrop(wordAt(words, 2));
        } else if (first == WORD_CUE) {
            executeCue(wordAt(words, 2));
        } else if (first == "state") {
            executeSetState(wordAt(words, 2), wordAt(words, 3));
        } else {
            scriptTrace("set: unknown setting");
        }
    } else if (command == "caption") {
        // Joins the remaining words again with single spaces: "caption box Hello there" gives the
        // element "box" the text "Hello there".
        std::string text;
        for (std::size_t index = 2; index < words.size(); ++index) {
            if (index > 2) {
                text += ' ';
            }
            text += words[index];
        }
        executeSetCaption(first, text);
    } else if (command == WORD_CUE) {
        executeCue(first);
    } else if (command == "goto") {
        // Accepts both "goto cue intro" and "goto intro". With only two words, "goto cue" looks
        // for a cue that is itself named "cue".
        executeGoto(first == WORD_CUE && words.size() > 2 ? words[2] : first);
    } else if (command == "end" || command == "finish" || command == "theend") {
        executeFinish();
    } else if (command == "hide") {
        executeHide(words);
    } else if (command == "show") {
        executeShow(words);
    } else if (command == "move") {
        executeMove(words);
    } else if (command == "pause") {
        executePause();
    } else if (command == "play") {
        executePlay(words);
    } else if (command == "stop") {
        executeStop(words);
    } else if (command == "state") {
        executeSetState(first, wordAt(words, 2));
    } else if (command == "sort") {
        executeSort(words);
    } else if (command == "wait") {
        executeWait(words);
    } else {
        scriptTrace("unknown command");
    }
}

void Cutscene::executeSetBackdrop(std::string_view key) {
    // The old backdrop is hidden before the new key is looked up, so an unknown key leaves the
    // scene without one.
    if (_currentBackdrop) {
        if (const display::SpritePtr shown = backdropDisplayObject(*_currentBackdrop)) {
            shown->setVisible(false);
        }
        _currentBackdrop.reset();
    }
    if (BackdropEntry* backdrop = findBackdrop(key)) {
        backdrop->view->setVisible(true);
        _currentBackdrop = backdrop->key;
    } else {
        scriptTrace("backdrop: no such backdrop; none shows");
    }
    // Runs the layout again at the present size. A NaN width means the scene has not been sized
    // yet, so there is nothing to lay out.
    if (!std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
}

void Cutscene::executeHideGui(std::string_view word) {
    setControlsVisible(word, false);
}

void Cutscene::executeShowGui(std::string_view word) {
    setControlsVisible(word, true);
}

// An empty word or "all" switches all four controls, "pause" the pause and resume pair, and
// "rewind" that one control. Any other word reaches the skip control alone.
void Cutscene::setControlsVisible(std::string_view word, bool visible) {
    const bool every = word.empty() || word == "all";
    if (every || word == "pause") {
        _playbackControls[0]->setVisible(visible);
        _playbackControls[1]->setVisible(visible);
    }
    if (every || word == "rewind") {
        _playbackControls[2]->setVisible(visible);
    }
    if (word != "pause" && word != "rewind") {
        _skipControl->setVisible(visible);
    }
}

// Like executeSkip and executeFinish, this just sets a cause. It holds the script from here on,
// and the matching event goes out with the next dispatchEndEvent.
void Cutscene::executeAbort() {
    addPause(PAUSE_ABORT);
}

void Cutscene::executeSkip() {
    addPause(PAUSE_SKIP);
}

void Cutscene::executeFinish() {
    addPause(PAUSE_FINISH);
}

// The tap and key handlers here lift PAUSE_CLICK and not this cause, so the player cannot tap a
// scripted pause away.
void Cutscene::executePause() {
    addPause(PAUSE_SCRIPT);
}

void Cutscene::executeSetCaption(std::string_view key, std::string_view text) {
    const CutsceneElementPtr target = element(key);
    if (!target) {
        scriptTrace("caption: no such element");
        return;
    }
    std::string shown(text);
    // The two characters backslash and n become one line break. Only the first such pair in the
    // text is replaced.
    if (const std::size_t escape = shown.find("\\n"); escape != std::string::npos) {
        shown.replace(escape, 2, "\n");
    }
    target->setCaptionText(shown);
}

void Cutscene::executeSetState(std::string_view key, std::string_view state) {
    const CutsceneElementPtr target = element(key);
    if (!target || state.empty()) {
        scriptTrace("state: no such element, or no state");
        return;
    }
    target->setState(state);
}

// Runs when the script reaches a cue line, with variables already filled in, so a cue whose name
// contains a variable is registered under its real name here. A name that is already known moves
// to the present line.
void Cutscene::executeCue(std::string_view name) {
    if (name.empty()) {
        scriptTrace("cue: no name");
        return;
    }
    _cues.insert_or_assign(std::string(name), _currentLine);
}

void Cutscene::executeGoto(std::string_view name) {
    const auto found = _cues.find(name);
    if (name.empty() || found == _cues.end()) {
        scriptTrace("goto: no such cue");
        return;
    }
    _currentLine = found->second;
}

void Cutscene::executeShow(const Words& words) {
    const std::string_view first = wordAt(words, 1);
    if (first == WORD_GUI) {
        executeShowGui(wordAt(words, 2));
        return;
    }
    // "show actor hero" searches actors alone, "show element hero" elements alone, and "show hero"
    // tries actors first. With only two words, "actor" or "element" is itself taken as the key.
    const bool typed = (first == WORD_ACTOR || first == WORD_ELEMENT) && words.size() > 2;
    const std::string_view key = typed ? words[2] : first;
    ActorEntry* actor = typed && first == WORD_ELEMENT ? nullptr : findActor(key);
    if (actor != nullptr) {
        // An actor that appears comes in front of the other actors; one already visible keeps its
        // place.
        if (!actor->view->visible()) {
            actor->view->setVisible(true);
            liftActorToFront(*actor);
        }
        return;
    }
    const CutsceneElementPtr target = typed && first == WORD_ACTOR ? nullptr : element(key);
    if (!target) {
        scriptTrace("show: no such actor or element");
    } else if (!target->visible()) {
        target->setVisible(true);
    }
}

// Resolves its target by the same rules as executeShow. Hiding leaves the order alone; an actor is
// lifted to the front when it is next shown.
void Cutscene::executeHide(const Words& words) {
    const std::string_view first = wordAt(words, 1);
    if (first == WORD_GUI) {
        executeHideGui(wordAt(words, 2));
        return;
    }
    const bool typed = (first == WORD_ACTOR || first == WORD_ELEMENT) && words.size() > 2;
    const std::string_view key = typed ? words[2] : first;
    ActorEntry* actor = typed && first == WORD_ELEMENT ? nullptr : findActor(key);
    if (actor != nullptr) {
        actor->view->setVisible(false);
        return;
    }
    const CutsceneElementPtr target = typed && first == WORD_ACTOR ? nullptr : element(key);
    if (!target) {
        scriptTrace("hide: no such actor or element");
    } else {
        target->setVisible(false);
    }
}

void Cutscene::executeMove(const Words& words) {
    if (words.size() < 3) {
        scriptTrace("move: needs an object and a mark");
        return;
    }
    // In "move hero@feet left 2" the key is "hero", the anchor "feet", the mark "left" and the
    // time 2 seconds. A mark may carry a prefix up to an "@", which is cut off; if nothing follows
    // the "@", the word is kept whole.
    const std::string_view object = words[1];
    const std::size_t objectAt = object.find('@');
    std::string_view mark = words[2];
    if (const std::size_t markAt = mark.find('@');
        markAt != std::string_view::npos && markAt + 1 < mark.size()) {
        mark = mark.substr(markAt + 1);
    }
    std::string_view anchor =
        objectAt == std::string_view::npos ? std::string_view() : object.substr(objectAt + 1);
    // Without an anchor the mark's name serves for both: "move hero left" puts the actor's own
    // "left" point on the stage's "left" point.
    if (anchor.empty()) {
        anchor = mark;
    }
    if (!executeMoveToMark(object.substr(0, objectAt), anchor, mark, wordAt(words, 3), wordAt(words, 4))) {
        scriptTrace("move: no such actor or element");
    }
}

bool Cutscene::executeMoveToMark(std::string_view key, std::string_view anchor, std::string_view mark,
                                 std::string_view seconds, std::string_view type) {
    // Without a readable time the move snaps, even if a type is given. With a time but no type it
    // is linear. An actor takes precedence over an element with the same key.
    const std::optional<double> time = numberOf(seconds);
    std::string_view movement = MOVEMENT_SNAP;
    if (time) {
        movement = type.empty() ? MOVEMENT_LINEAR : type;
    }
    if (isActor(key)) {
        executeMoveActorToMark(key, anchor, mark, movement, time.value_or(NaN));
    } else if (const CutsceneElementPtr target = element(key)) {
        executeMoveElementToMark(*target, anchor, mark, movement, time.value_or(NaN));
    } else {
        return false;
    }
    return true;
}

void Cutscene::executeWait(const Words& words) {
    std::size_t index = 1;
    if (wordAt(words, index) == "for" || wordAt(words, index) == "until") {
        ++index;
    }
    // A bare "wait" still pauses, until a timer of zero length fires.
    if (index >= words.size()) {
        executeWaitForTime(0);
        return;
    }
    const std::string_view first = words[index];
    if (isWaitForPlayer(first)) {
        addPause(PAUSE_CLICK);
        return;
    }
    const bool actors = isActor(first);
    if (actors || isElement(first)) {
        // The first word settles whether actors or elements are listed, and the list ends at the
        // first word that is not of that kind. Each one in motion adds its own cause, so with two
        // moving the script waits for the later to arrive.
        for (; index < words.size(); ++index) {
            const std::string_view key = words[index];
            const display::Sprite* moving = nullptr;
            if (actors && isActor(key)) {
                moving = findActor(key)->view.get();
            } else if (!actors && isElement(key)) {
                moving = findElement(key)->element.get();
            } else {
                break;
            }
            // An object at rest would send no move completion to lift the cause, so it must not
            // add one. If none of those listed is moving, the script goes straight on.
            if (moving->isMoving()) {
                addPause(moveCause(key));
            }
        }
        return;
    }
    if (const std::optional<double> seconds = numberOf(first)) {
        executeWaitForTime(*seconds);
        return;
    }
    scriptTrace("wait: nothing to wait for");
}

// There is one timer at a time: a new wait cancels the one before it. Script times are in seconds
// and the timeout in milliseconds, so 1.5 becomes 1500.
void Cutscene::executeWaitForTime(double seconds) {
    cancelTimedWait();
    addPause(PAUSE_TIMER);
    const std::weak_ptr<Cutscene> self = sharedAs<Cutscene>();
    _timedWait = runtime::time::Timeouts::setTimeout(seconds * 1000, [self] {
        if (const auto player = self.lock()) {
            const HandlingScope handling(*player);
            // The timer has fired, so its id is cleared before the pause is lifted;
            // cancelTimedWait then has no spent id to clear.
            player->_timedWait = 0;
            player->removePause(PAUSE_TIMER);
        }
    });
}

void Cutscene::executePlay(const Words& words) {
    const std::string_view kind = wordAt(words, 1);
    const std::string name(wordAt(words, 2));
    if (name.empty() || (kind != "music" && kind != "sound")) {
        scriptTrace("play: needs music or sound and a name");
        return;
    }
    // A missing or unreadable volume is passed on as Sound::NONE.
    const double volume = numberOf(wordAt(words, 3)).value_or(audio::Sound::NONE);
    if (kind == "music") {
        audio::Sound::playMusic(name, volume);
    } else if (!wordAt(words, 4).empty()) {
        _loopingSounds.play(name, volume);
    } else {
        audio::Sound::playAsSfx(name, volume);
    }
}

void Cutscene::executeStop(const Words& words) {
    const std::string_view kind = wordAt(words, 1);
    if (kind == "music") {
        // "stop music" takes no name, while "stop sound" reaches only what _loopingSounds holds
        // and not a sound played once.
        audio::Sound::stopMusic();
    } else if (kind != "sound" || !_loopingSounds.stop(wordAt(words, 2))) {
        scriptTrace("stop: nothing of that name plays");
    }
}

void Cutscene::executeSort(const Words& words) {
    const CutsceneElementPtr target = element(wordAt(words, 1));
    if (!target || stage() == nullptr) {
        scriptTrace("sort: no such element, or the scene is not on the stage");
        return;
    }
    const std::string_view direction = wordAt(words, 2);
    if (direction == "front") {
        executeSortElementToLayerBounds(*target, false);
    } else if (direction == "back") {
        executeSortElementToLayerBounds(*target, true);
    } else if (direction == "before" || direction == "after") {
        const CutsceneElementPtr other = element(wordAt(words, 3));
        // Both elements have to share a layer, or the target would leave its own. Sorting an
        // element against itself is refused because insertBefore and insertAfter take the object
        // out before they read the marker's index, and here the two would be the same.
        if (!other || other == target || other->getLayer() != target->getLayer() ||
            other->parent() == nullptr) {
            scriptTrace("sort: the other is no element of the same layer");
            return;
        }
        if (direction == "before") {
            insertBefore(target, *other);
        } else {
            insertAfter(target, *other);
        }
    } else {
        scriptTrace("sort: unknown direction");
    }
}

} // namespace core::cutscene
