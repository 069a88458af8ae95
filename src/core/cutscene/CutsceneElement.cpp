/*
 * Builds an element's looks and caption from its registered definition and keeps them laid out in
 * its box. initialize() lists one look per state without making a view; setState() makes the view
 * on first showing and afterwards only switches its visibility. Sizing comes before placing:
 * resizeChildren() fits the caption and then the current look, and repositionChildren() centres
 * both from the resulting sizes. The looks point at records owned by _definition, so the two are
 * filled and dropped together.
 */
#include "core/cutscene/CutsceneElement.hpp"

#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneLook.hpp"
#include "core/cutscene/MarkTable.hpp"
#include "core/display/ImageCacheable.hpp"
#include "core/utils/MathUtils.hpp"
#include "runtime/memory/Object.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace core::cutscene {

namespace {

// Passes a size through an integer, so that a look gets a width and height without a fraction.
double whole(double value) {
    return utils::MathUtils::toInt32(value);
}

} // namespace

// _definition starts as the shared empty one because the accessors dereference it without a check.
CutsceneElement::CutsceneElement(std::optional<std::string> name)
    : _definitionName(name.value_or(""))
    , _definition(CutsceneElementDef::empty()) {}

void CutsceneElement::initialize() {
    Sprite::initialize();
    // An unregistered name keeps the empty definition, which has no states, so setState() below
    // leaves the element blank.
    if (const auto definition = CutsceneElementResource::getCutsceneElementDefinition(_definitionName)) {
        _definition = definition;
    }
    _looks.reserve(_definition->states().size());
    // Each look keeps the address of a record inside the definition's vector, which stays valid as
    // long as _definition holds that definition.
    for (const auto& [state, record] : _definition->states()) {
        _looks.push_back(Look{state, &record, nullptr});
    }
    if (const std::optional<CaptionRecord>& caption = _definition->caption()) {
        setUpCaption(*caption);
    }
    setState(STATE_DEFAULT);
    setVisible(false);
}

void CutsceneElement::setUpCaption(const CaptionRecord& record) {
    if (record.typed) {
        _typedCaption = runtime::memory::create<display::TypedText>(false);
        // Only the typing settings that the record gives are passed on; the others stay as
        // TypedText sets them.
        if (record.typingDelay) {
            _typedCaption->setTypingDelay(*record.typingDelay);
        }
        if (record.typingRate) {
            _typedCaption->setTypingRate(*record.typingRate);
        }
        if (record.typingRateVariable) {
            _typedCaption->setTypingRateVariable(*record.typingRateVariable);
        }
        if (record.typingByWord) {
            _typedCaption->setTypingByWord(*record.typingByWord);
        }
        // Both pointers share one object: _caption serves text and layout, _typedCaption the
        // typing calls. The second stays null for a plain caption.
        _caption = _typedCaption;
    } else {
        _caption = runtime::memory::create<display::Text>(false);
    }
    _caption->registerTextStyleDefinition(display::Text::STYLE_DEFAULT, record.style);
    _caption->setVisible(false);
    _forceSize = record.forceSize;
    addChild(_caption);
}

void CutsceneElement::shutdown() {
    for (Look& look : _looks) {
        if (look.view) {
            look.view->shutdown();
        }
    }
    // Cleared before _definition is replaced below, since that may free the records the looks
    // point at.
    _looks.clear();
    _currentState.reset();
    if (_caption) {
        _caption->shutdown();
        _caption.reset();
        _typedCaption.reset();
    }
    _definition = CutsceneElementDef::empty();
    Sprite::shutdown();
}

void CutsceneElement::setReflectX(bool reflectX) {
    _mirrored = reflectX;
    for (const Look& look : _looks) {
        // The cast gives null for a view not made yet; such a look gets _mirrored later, through
        // createDisplayObject().
        if (auto* image = dynamic_cast<display::ImageCacheable*>(look.view.get())) {
            image->setReflectX(reflectX);
        }
    }
}

void CutsceneElement::setVisible(bool visible) {
    Sprite::setVisible(visible);
    // Only the current look needs to follow, because setState() hides a look before leaving it.
    if (const display::SpritePtr look = currentLook()) {
        look->setVisible(visible);
    }
}

const CutsceneElement::Look* CutsceneElement::findLook(std::string_view state) const {
    const auto found =
        std::find_if(_looks.begin(), _looks.end(), [state](const Look& look) { return look.state == state; });
    return found == _looks.end() ? nullptr : &*found;
}

CutsceneElement::Look* CutsceneElement::findLook(std::string_view state) {
    return const_cast<Look*>(std::as_const(*this).findLook(state));
}

display::SpritePtr CutsceneElement::currentLook() const {
    const Look* look = _currentState ? findLook(*_currentState) : nullptr;
    return look != nullptr ? look->view : nullptr;
}

// A state that shows nothing counts too once it was set: its flag is set although its view stays
// null.
int CutsceneElement::looksMade() const {
    return static_cast<int>(
        std::count_if(_looks.begin(), _looks.end(), [](const Look& look) { return look.made; }));
}

void CutsceneElement::setState(std::string_view name) {
    if (_currentState && *_currentState == name) {
        return;
    }
    if (const display::SpritePtr shown = currentLook()) {
        shown->setVisible(false);
    }
    // Cleared before the search, so that an unknown name leaves the element blank and not in its
    // former state.
    _currentState.reset();
    Look* look = findLook(name);
    if (look == nullptr) {
        return;
    }
    _currentState = look->state;
    if (!look->made) {
        // Stays set even when the view turns out null, so a record that shows nothing is tried
        // only once.
        look->made = true;
        look->view = createDisplayObject(*look->record);
        if (look->view) {
            look->view->setMouseEnabled(false);
            // Index 0 puts the look beneath the caption.
            addChildAt(look->view, 0);
            // A width that is not NaN means the element already has a size; resizing it to that
            // same size fits the new view into the box.
            if (!std::isnan(staticWidth())) {
                resize(staticWidth(), staticHeight());
            }
        }
    }
    if (look->view) {
        look->view->setVisible(visible());
    }
}

display::SpritePtr CutsceneElement::createDisplayObject(const PictureRecord& record) {
    return CutsceneLook::create(record, _mirrored);
}

void CutsceneElement::setCaptionText(std::string_view text) {
    if (!_caption) {
        return;
    }
    // An unchanged text is not handed to the caption again, but the visibility below is updated on
    // every call.
    if (text != _captionText) {
        _captionText.assign(text);
        _caption->setText(text);
    }
    _caption->setVisible(!text.empty());
}

double CutsceneElement::captionGutter() const {
    return _definition->caption() ? _definition->caption()->gutter : 0;
}

const CutsceneElement::Point& CutsceneElement::getPreferredSizeBounded(double maxWidth, double maxHeight,
                                                                       double aspect) {
    Point& answer = preferredSizePoint();
    if (const display::SpritePtr look = currentLook()) {
        answer = look->getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    } else {
        answer = Point{0, 0};
    }
    return answer;
}

void CutsceneElement::resizeChildren() {
    const double width = staticWidth();
    const double height = staticHeight();
    if (_caption) {
        // The gutter is taken off both sides: with 0.1, a box 200 wide leaves 0.8 * 200 = 160 for
        // the caption.
        const double inside = 1 - 2 * captionGutter();
        _caption->resize(inside * width, inside * height);
        // The resize comes back to this method with _widenings at 1, so the inner pass skips this
        // branch and sizes the look itself; the outer pass then has nothing left to do. A caption
        // rendered 300 wide makes the element 360 wide.
        if (_forceSize && _widenings < MAX_WIDENINGS_PER_LAYOUT && _caption->overflowed()) {
            ++_widenings;
            resize(1.2 * _caption->renderWidth(), height);
            --_widenings;
            return;
        }
    }
    if (const display::SpritePtr look = currentLook()) {
        const Point& preferred = look->getPreferredSizeBounded(width, height);
        look->resize(whole(preferred.x), whole(preferred.y));
    }
}

void CutsceneElement::repositionChildren() {
    const double width = staticWidth();
    const double height = staticHeight();
    if (const display::SpritePtr look = currentLook()) {
        // Uses the size set by resizeChildren(): a look 120 wide in a box of 200 starts at (200 -
        // 120) / 2 = 40.
        look->reposition((width - look->staticWidth()) / 2, (height - look->staticHeight()) / 2);
    }
    if (_caption) {
        _caption->reposition((width - _caption->staticWidth()) / 2, (height - _caption->staticHeight()) / 2);
    }
}

void CutsceneElement::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    if (!_currentState) {
        setState(STATE_DEFAULT);
    }
}

void CutsceneElement::enterFrameHandler(Event* event) {
    Sprite::enterFrameHandler(event);
    if (_caption) {
        _caption->enterFrameHandler();
    }
}

MarkDefinition CutsceneElement::getMarkDefinition(std::string_view name) const {
    return MarkTable::lookup(name, _definition->marks(), MarkTable::base());
}

// While the element's static size is NaN, both axes of the point stay undetermined.
MarkPoint CutsceneElement::getMarkPosition(const MarkDefinition& definition) const {
    return definition.pointOn(staticWidth(), staticHeight(), _mirrored);
}

// Without a typed caption this is false, whatever text is shown.
bool CutsceneElement::isAnimating() const {
    return _typedCaption && !_typedCaption->typingComplete();
}

void CutsceneElement::fastForward() {
    if (_typedCaption) {
        _typedCaption->forceTypingComplete();
    }
}

} // namespace core::cutscene
