/*
 * Moves a tug of war as one rigid group: the meter gives a fraction, placeRiders turns it into the
 * rope's centre, and both fighters are placed relative to that. The layered base decides when this
 * runs. Sizes have to come first, because resizeRiders also sets the overlap that the placement
 * reads.
 */
#include "gamegui/FightProgressBar.hpp"

#include "gamegui/RiderPosition.hpp"

namespace gamegui {

using core::display::SpritePtr;

FightProgressBar::FightProgressBar(core::gui::MeterPtr meter, std::string objectName,
                                   std::string protagonistName, std::string antagonistName)
    : _meter(std::move(meter))
    , _objectName(std::move(objectName))
    , _protagonistName(std::move(protagonistName))
    , _antagonistName(std::move(antagonistName)) {}

void FightProgressBar::initialize() {
    LayeredProgressBar::initialize();
    const std::string folder(ACTOR_FOLDER);
    _object = barImage(folder + _objectName);
    _protagonist = barImage(folder + _protagonistName);
    _protagonist->setReflectX(true);
    _antagonist = barImage(folder + _antagonistName);
}

void FightProgressBar::setAntagonistDecoration(SpritePtr decoration) {
    // Setting the same view again must stop here, or the view would be shut down below and then
    // put back.
    if (decoration && decoration == _antagonistDecoration) {
        return;
    }
    shutdownPart(_antagonistDecoration);
    _antagonistDecoration = std::move(decoration);
    if (_antagonistDecoration) {
        // Off the stage this inserts nothing; the view then joins the list through riders() when
        // the bar is added.
        insertAbove(*_antagonist, _antagonistDecoration);
        layOutAgain();
    }
}

void FightProgressBar::shutdown() {
    shutdownPart(_antagonistDecoration);
    shutdownPart(_antagonist);
    shutdownPart(_protagonist);
    shutdownPart(_object);
    _meter.reset();
    LayeredProgressBar::shutdown();
}

std::vector<SpritePtr> FightProgressBar::riders() const {
    std::vector<SpritePtr> run;
    // The order is the stacking order, rope at the bottom, and the decoration follows the rival
    // just as insertAbove places it. Parts that are not there are left out, so callers need no
    // null checks.
    for (const SpritePtr& rider :
         {SpritePtr(_object), SpritePtr(_protagonist), SpritePtr(_antagonist), _antagonistDecoration}) {
        if (rider) {
            run.push_back(rider);
        }
    }
    return run;
}

void FightProgressBar::resizeRiders() {
    for (const auto& rider : {_object, _protagonist, _antagonist}) {
        if (rider) {
            const Point size = rider->getPreferredSizeBounded(staticWidth(), staticHeight());
            rider->resize(size.x, size.y);
        }
    }
    // Truncated to whole units: a rope 57 wide overlaps by 5.
    _objectOverlap = _object ? static_cast<int>(OBJECT_OVERLAP_SHARE * _object->staticWidth()) : 0;
    // Comes after the fighters, since the bounds are half of the rival's new size.
    if (_antagonistDecoration && _antagonist) {
        const Point size = _antagonistDecoration->getPreferredSizeBounded(_antagonist->staticWidth() / 2,
                                                                          _antagonist->staticHeight() / 2);
        _antagonistDecoration->resize(size.x, size.y);
    }
}

void FightProgressBar::placeRiders() {
    // The pictures are null before initialize and again after shutdown, and a placement then does
    // nothing.
    if (!_object || !_protagonist || !_antagonist) {
        return;
    }
    const double w = _object->staticWidth();
    const double a = _antagonist->staticWidth();
    const double p = _protagonist->staticWidth();
    const double v = _objectOverlap;
    // The rope's centre from the bar's left edge: the whole group spans p + w + a - 2v.
    const double centre =
        a + w / 2 - v + (staticWidth() - (p + w + a - 2 * v)) * RiderPosition::fraction(_meter.get());
    // For a bar 400 wide with a rope of 100, a rival of 60, a protagonist of 50 and an overlap of
    // 10, the group spans 190. Fraction 0 puts the centre at 100, the rope at 50 and the rival at
    // 0; fraction 1 puts the centre at 310 and the protagonist at 350, ending at 400.
    const double ropeX = x() + centre - w / 2;
    const double antagonistX = ropeX + v - a;
    _object->reposition(ropeX, y());
    _antagonist->reposition(antagonistX, y());
    _protagonist->reposition(x() + centre + w / 2 - v, y());
    if (_antagonistDecoration) {
        _antagonistDecoration->reposition(antagonistX + a / 2, y());
    }
}

} // namespace gamegui
