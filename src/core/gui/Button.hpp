#pragma once

#include "core/display/Sprite.hpp"
#include "core/gui/ButtonEvent.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace core::gui {

// The one push and toggle button: an up image, a down image and a hit area, each a separate view in
// the flat stage list (button, hit area, down image, up image), and an event for every click or
// change of state.
//
// Only the hit area takes the pointer. A plain button is selected while it is pressed and sends
// "buttonClick" on every release over its hit area; a toggle button flips at every press and sends
// "buttonToggle" whenever its state changes, from the pointer or from code. Changes made by the user
// (selectedByUser) play the down or up sound; changes through setSelected are silent. While locked the
// state does not change, though a locked plain button still reports its clicks.
//
// Make it with runtime::memory::create<Button>(name, upImage, downImage, backgroundImage, toggle). The
// button owns its three views: replacing one shuts the old one down. Without a hit area the button
// makes an invisible quad, so that its whole box takes the pointer.
class Button : public display::Sprite {
public:
    using MouseEvent = runtime::events::MouseEvent;

    static constexpr std::string_view DEFAULT_DOWN_SOUND_NAME = "gui/button/down";
    static constexpr std::string_view DEFAULT_UP_SOUND_NAME = "gui/button/up";

    // Copied into every event; button bars find buttons by it. Empty for none.
    const std::string& buttonName() const { return _buttonName; }
    void setButtonName(std::string buttonName) { _buttonName = std::move(buttonName); }
    // While true the selected state can't change.
    bool locked() const { return _locked; }
    void setLocked(bool locked) { _locked = locked; }
    // The effects played when the user selects and deselects the button; empty plays none.
    const std::string& downSoundName() const { return _downSoundName; }
    void setDownSoundName(std::string name) { _downSoundName = std::move(name); }
    const std::string& upSoundName() const { return _upSoundName; }
    void setUpSoundName(std::string name) { _upSoundName = std::move(name); }
    bool isToggle() const { return _toggle; }

    // Every event the button sends is made here, with its name and selected state filled in.
    virtual std::unique_ptr<ButtonEvent> newButtonEvent(std::string_view type);

    // Drops the name, shuts the hit area, the down image and the up image down, then the base shutdown.
    void shutdown() override;
    // Puts the views on the stage after the base handler.
    void addedToStageHandler(Event* event = nullptr) override;
    // On the stage, inserts the up image, the down image and the hit area directly after the button,
    // so that the stage order is button, hit area, down image, up image. Nothing off the stage.
    virtual void addChildrenToStage();
    // Takes the views off the stage, then the base handler.
    void removedFromStageHandler(Event* event = nullptr) override;

    // A hit area that is a picture rather than a plain fill answers; else the up image; else the
    // bounds themselves.
    const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                         double aspect = NaN) override;
    // The three views get the button's size and position.
    void resizeChildren() override;
    void repositionChildren() override;

    // The hit area shows exactly when the button does; the down image when the button shows and is
    // selected; the up image when the button shows and is not selected or has no down image. Nothing
    // happens when the value is unchanged.
    void setVisible(bool visible) override;

    virtual bool selected() const { return _selected; }
    // A silent change; a toggle button still sends "buttonToggle" when its state changes.
    virtual void setSelected(bool selected);
    // The same change as made by the user, with its sound.
    virtual void setSelectedByUser(bool selected);

    // Each replaces one view (the old one is shut down) and, on the stage, puts the views into the
    // stage list again. A new hit area takes the pointer, the button's visibility and the four
    // pointer listeners; the old one loses them.
    virtual void setBackgroundImage(display::SpritePtr view);
    virtual void setUpImage(display::SpritePtr view);
    virtual void setDownImage(display::SpritePtr view);
    const display::SpritePtr& backgroundImage() const { return _backgroundImage; }
    const display::SpritePtr& upImage() const { return _upImage; }
    const display::SpritePtr& downImage() const { return _downImage; }

protected:
    friend class runtime::memory::Construction;

    explicit Button(std::string buttonName = {}, display::SpritePtr upImage = nullptr,
                    display::SpritePtr downImage = nullptr, display::SpritePtr backgroundImage = nullptr,
                    bool toggle = false);

    // The base construction, then the hit area is wired to the pointer and the visibility applied.
    void initialize() override;

    // Pointer input on the hit area.
    virtual void backgroundImage_mouseDownHandler(MouseEvent& event);
    virtual void backgroundImage_mouseUpHandler(MouseEvent& event);
    virtual void backgroundImage_mouseOverHandler(MouseEvent& event);
    virtual void backgroundImage_mouseOutHandler(MouseEvent& event);

    // One-shot: the next change of the selected state plays its sound.
    bool _playSound = false;

private:
    void applyVisibility();
    void attachBackground();
    void detachBackground();
    // Shuts the view in the slot down and puts the new one in its place.
    void replaceView(display::SpritePtr& slot, display::SpritePtr view);
    void viewsChanged();
    void sendEvent(std::string_view type);

    std::string _buttonName;
    bool _locked = false;
    std::string _downSoundName{DEFAULT_DOWN_SOUND_NAME};
    std::string _upSoundName{DEFAULT_UP_SOUND_NAME};
    bool _toggle;
    bool _selected = false;
    display::SpritePtr _backgroundImage;
    display::SpritePtr _upImage;
    display::SpritePtr _downImage;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace core::gui
