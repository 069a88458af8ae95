#pragma once

#include "core/display/Sprite.hpp"
#include "core/gui/Button.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace core::gui {

// A row of buttons in equal slots across the bar's width, each at its preferred size within its
// slot and the bar's height, centred in it; an empty entry keeps its slot empty. The bar does not
// own its buttons: it puts them on and takes them off the stage, and never shuts them down.
//
// Make it with runtime::memory::create<ButtonBar>(buttons).
class ButtonBar : public display::Sprite {
public:
    // Takes the buttons off the stage (without shutting them down), then the base shutdown.
    void shutdown() override;
    // A change goes to every button.
    void setVisible(bool visible) override;

    // The buttons in slot order; a null entry is an empty slot. The old buttons leave the stage; the
    // new ones take the bar's visibility and, on the stage, go into the stage list directly after
    // the bar and are laid out.
    virtual void setButtons(std::vector<ButtonPtr> buttons);
    const std::vector<ButtonPtr>& buttons() const { return _buttons; }
    // The first button in slot order with that name, or null.
    virtual ButtonPtr getButtonByName(std::string_view name) const;

    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // Each button gets its preferred size within its slot width and the bar's height.
    void resizeChildren() override;
    // Slot starts go whole pixel by whole pixel from the bar's x; each button is centred in its slot
    // and across the bar's height.
    void repositionChildren() override;

protected:
    friend class runtime::memory::Construction;

    explicit ButtonBar(std::vector<ButtonPtr> buttons = {});

    // The base construction, then the buttons are set.
    void initialize() override;

private:
    void insertButtons();
    void removeButtons();
    double slotWidth() const;

    std::vector<ButtonPtr> _initialButtons;
    std::vector<ButtonPtr> _buttons;
};

using ButtonBarPtr = std::shared_ptr<ButtonBar>;

} // namespace core::gui
