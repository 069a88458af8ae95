#pragma once

#include "core/display/TextUncacheable.hpp"
#include "core/gui/Menu.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::gui {

// The framework's own text menu: the options' names as live texts in up to maxColumns columns, at
// one font size fitted so that every name fits its column, with a 7 mm minimum that decides how
// many columns are used. Digits 1 to 9 and 0 choose options 1 to 10, up and down move the
// highlight past disabled options, space and enter choose the highlighted option, and back, escape,
// backspace and skip-backward close the menu. The pointer highlights and chooses enabled options.
//
// The option views are separate stage children directly after the menu, rebuilt at every layout;
// the highlight survives rebuilds. The owner forwards key events to stage_keyDownHandler and
// stage_keyUpHandler. Make it with runtime::memory::create<MenuArcade>(options).
class MenuArcade : public Menu {
public:
    using OptionView = std::shared_ptr<display::TextUncacheable>;
    using MouseEvent = runtime::events::MouseEvent;

    static constexpr std::string_view TEXT_STYLE_DEFAULT = display::TextBase::STYLE_DEFAULT;
    static constexpr std::string_view TEXT_STYLE_HIGHLIT = "highlit";
    static constexpr std::string_view TEXT_STYLE_DISABLED = "disabled";
    // The smallest font size the column fit aims for.
    static constexpr double MIN_FONT_SIZE_MM = 7;
    // The fit never goes below this size, whatever still overflows.
    static constexpr int SMALLEST_FONT_SIZE = 1;

    // At least 1; lays the menu out again at its current size.
    virtual void setMaxColumns(int maxColumns);
    int maxColumns() const { return _maxColumns; }
    // 7 mm in whole pixels by the screen's density.
    virtual int minFontSize() const;

    // Builds one view per option after fitting the columns and the font size; nothing without a
    // height or without options.
    void createOptionsGui() override;
    void destroyOptionsGui() override;
    // Sets the font size to the largest size from `size` down (not below 1) at which every option's
    // name fits one column of the current column count and the menu's full height.
    virtual void setMaxFontSize(int size);

    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;

    // Option views built while the menu was off the stage join it now, laid out.
    void addedToStageHandler(Event* event = nullptr) override;

    // The views go into the stage list directly after the menu, one cell each.
    void resizeChildren() override;
    // Column by column, top to bottom; each text centred in its cell, the rows' centres evenly
    // spaced down the menu.
    void repositionChildren() override;

    void setOptionEnabled(std::string_view value, bool enabled) override;
    // Takes the highlight off the highlighted option (with its event), then puts it on the view's
    // option and sends "optionHighlight".
    virtual void highlightOption(const OptionView& view);
    // Nothing unless the view's option is the highlighted one; else takes the highlight off and sends
    // "optionUnhighlight".
    virtual void unhighlightOption(const OptionView& view);

    // A new option view: a live text with the three styles at the current font size, taking the
    // pointer, with the click, roll-over and roll-out handlers.
    virtual OptionView createTextElement();
    // Detaches the handlers and shuts the view down.
    virtual void destroyTextElement(const OptionView& view);

    int numCols() const { return _numCols; }
    int fontSize() const { return _fontSize; }
    // The option views in option order; empty while none are built.
    const std::vector<OptionView>& optionElements() const { return _optionElements; }
    // -1 for none.
    int highlitOption() const { return _highlitOption; }

protected:
    friend class runtime::memory::Construction;

    explicit MenuArcade(std::vector<MenuOptionEntry> options = {});

    virtual void option_clickHandler(MouseEvent& event);
    virtual void option_mouseOverHandler(MouseEvent& event);
    virtual void option_mouseOutHandler(MouseEvent& event);

    // The style text of one look at the current font size.
    std::string textStyleFor(std::string_view color) const;

private:
    int rowsPerColumn() const;
    int columnWidth() const;
    int rowHeight() const;
    bool fitsOneColumn();
    // The index of the view among the option views, or -1.
    int indexOf(const runtime::display::DisplayObject* view) const;
    // The look of option i: highlighted over disabled over plain.
    std::string_view styleFor(int index) const;
    // Moves the highlight one option forward or back, past disabled options.
    void moveHighlight(int step);
    void selectIndex(int index);

    int _maxColumns = 1;
    int _numCols = 1;
    int _fontSize = -1;
    std::vector<OptionView> _optionElements;
    int _highlitOption = -1;
};

using MenuArcadePtr = std::shared_ptr<MenuArcade>;

} // namespace core::gui
