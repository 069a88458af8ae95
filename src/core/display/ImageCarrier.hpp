#pragma once

#include "core/display/Sprite.hpp"

#include <memory>

namespace core::display {

// The common part of the animation helpers (Delivery, Floater, Bouncer): a sprite that carries one
// view and moves it about. The view is never nested in the helper: while the helper is on the stage
// the view stands in the stage list directly after it, sized to the helper and placed at its position
// at every layout and every step of its moves. Each helper registers its movement types whenever it
// reaches the stage, because reset drops the movement table.
class ImageCarrier : public Sprite {
public:
    bool hasImage() const { return _image != nullptr; }
    const SpritePtr& image() const { return _image; }
    // Frees the view carried before (see dropImage) and takes this one; on the stage it goes in
    // directly after the helper at once.
    void setImage(SpritePtr image);

    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    void resizeChildren() override;
    void repositionChildren() override;
    void offsetPositionChildren(double dx, double dy) override;

protected:
    ImageCarrier() = default;

    // What happens on arrival, after the base's completion ("moveComplete" dispatched).
    virtual void arrive() = 0;
    // The helper's movement types, entered into its table each time it reaches the stage.
    virtual void registerMovementTypes() = 0;
    // How a view that the helper lets go of is freed.
    virtual void dropImage(Sprite& image) { image.shutdown(); }
    // Whether the helper lays itself out again once its view is inserted into the stage list.
    virtual bool resizesOnImageInsert() const { return false; }

    // Frees the view carried (through dropImage) and forgets it.
    void freeImage();

    // Every move of the helper, immediate or tweened, ends here and arrives.
    void moveTween_onCompleteHandler() override;

private:
    void insertImage();

    SpritePtr _image;
};

} // namespace core::display
