#pragma once

#include "core/display/Sprite.hpp"
#include "core/gui/MenuEvent.hpp"
#include "core/gui/MenuOption.hpp"
#include "core/gui/MenuOptionEntry.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::gui {

// The base of every option list. It keeps a normalised list of options, rebuilds its option views
// at every layout through two hooks (empty here) and reports a choice as "optionSelect" carrying the
// option's value. Closing it reports the close option as a choice when it has one, else "close".
//
// Make it with runtime::memory::create<T>(options). Subclasses that build their own buttons and
// send "optionSelect" themselves make their events with newMenuEvent.
class Menu : public display::Sprite {
public:
    // What an option shows and reports when its entry could not be read.
    static constexpr std::string_view DESC_ERROR = "~desc error~";
    static constexpr std::string_view NAME_ERROR = "~name error~";

    // When not empty, close() reports it as the chosen option.
    const std::string& closeAsOption() const { return _closeAsOption; }
    void setCloseAsOption(std::string option) { _closeAsOption = std::move(option); }

    // Destroys the option views and drops the options, then the base shutdown.
    void shutdown() override;
    // Every event a menu sends is made here.
    virtual std::unique_ptr<MenuEvent> newMenuEvent(std::string_view type,
                                                    std::optional<std::string> option = std::nullopt);

    // Normalises the entries into a new list and lays the menu out again at its current size. A text
    // becomes an option of that name; a record is kept (by reference) and completed in place; any
    // other entry becomes an option named "~desc error~". A record without a name is named
    // "~name error~"; without a value its name is its value; without `enabled` it is enabled.
    virtual void setOptions(const std::vector<MenuOptionEntry>& options);
    const std::vector<MenuOptionPtr>& options() const { return _options; }

    // Destroys the option views, lays out, builds the views again and lays them out.
    void resize(double width, double height) override;
    // The index of the first option with that value, or -1.
    virtual int getIndexForValue(std::string_view value) const;
    // Sets the first matching option's `enabled`; the base changes no view.
    virtual void setOptionEnabled(std::string_view value, bool enabled);
    // Destroys, then builds the option views.
    virtual void updateOptionsGui();
    virtual void createOptionsGui() {}
    virtual void destroyOptionsGui() {}
    // "optionSelect" with the close option when there is one, else "close".
    virtual void close();

protected:
    friend class runtime::memory::Construction;

    explicit Menu(std::vector<MenuOptionEntry> options = {});

    // The base construction, then the options are set.
    void initialize() override;

    // The fields of option i. Records stay the caller's after normalisation: a field the caller
    // cleared since reads as empty, or enabled.
    const std::string& optionName(std::size_t index) const;
    const std::string& optionValue(std::size_t index) const;
    bool optionEnabled(std::size_t index) const;

    void sendMenuEvent(std::string_view type, std::optional<std::string> option = std::nullopt);

private:
    static MenuOptionPtr normalise(const MenuOptionEntry& entry);

    std::vector<MenuOptionEntry> _initialOptions;
    std::vector<MenuOptionPtr> _options;
    std::string _closeAsOption;
};

using MenuPtr = std::shared_ptr<Menu>;

} // namespace core::gui
