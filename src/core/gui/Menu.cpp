/*
 * Keeps a list of completed option records and drives the building and tearing down of their
 * views, which subclasses supply through createOptionsGui and destroyOptionsGui. A new list goes
 * through normalise and then resize, which rebuilds the views, so both a new list and a new size
 * end in fresh views. Choices and closing leave as events made by newMenuEvent.
 */
#include "core/gui/Menu.hpp"

#include <utility>

namespace core::gui {

namespace {

// The static string lets a missing text be returned by reference without dangling.
const std::string& textOrEmpty(const std::optional<std::string>& text) {
    static const std::string empty;
    return text ? *text : empty;
}

} // namespace

Menu::Menu(std::vector<MenuOptionEntry> options)
    : _initialOptions(std::move(options)) {}

void Menu::initialize() {
    Sprite::initialize();
    setOptions(std::exchange(_initialOptions, {}));
}

void Menu::shutdown() {
    destroyOptionsGui();
    _options.clear();
    Sprite::shutdown();
}

std::unique_ptr<MenuEvent> Menu::newMenuEvent(std::string_view type, std::optional<std::string> option) {
    auto event = std::make_unique<MenuEvent>(type);
    event->setOption(std::move(option));
    return event;
}

void Menu::sendMenuEvent(std::string_view type, std::optional<std::string> option) {
    const std::unique_ptr<MenuEvent> event = newMenuEvent(type, std::move(option));
    dispatchEvent(*event);
}

MenuOptionPtr Menu::normalise(const MenuOptionEntry& entry) {
    MenuOptionPtr record;
    if (const std::string* text = entry.text()) {
        record = std::make_shared<MenuOption>();
        record->name = *text;
    } else if (const MenuOptionPtr* given = entry.record(); given != nullptr && *given) {
        record = *given;
    } else {
        record = std::make_shared<MenuOption>();
        record->name = std::string(DESC_ERROR);
    }
    if (!record->name) {
        record->name = std::string(NAME_ERROR);
    }
    // Runs after the name is settled, as the value falls back to it: the text "Play" gives name
    // and value "Play".
    if (!record->value) {
        record->value = record->name;
    }
    // Tests whether the flag is present, not whether it is true, so an explicit false survives.
    if (!record->enabled) {
        record->enabled = true;
    }
    return record;
}

void Menu::setOptions(const std::vector<MenuOptionEntry>& options) {
    std::vector<MenuOptionPtr> normalised;
    normalised.reserve(options.size());
    for (const MenuOptionEntry& entry : options) {
        normalised.push_back(normalise(entry));
    }
    // The old views still stand when the list changes; resize() then destroys them, so
    // destroyOptionsGui must not rely on the options matching its views.
    _options = std::move(normalised);
    resize(staticWidth(), staticHeight());
}

void Menu::resize(double width, double height) {
    const auto keep = sharedAs<Menu>();
    destroyOptionsGui();
    // Sets the size that createOptionsGui reads; MenuArcade derives its font size from it. The old
    // views are gone by then.
    Sprite::resize(width, height);
    createOptionsGui();
    // Lays the new views out.
    Sprite::resize(width, height);
}

// The index is not checked here or in the two methods below: it must be less than the number of
// options.
const std::string& Menu::optionName(std::size_t index) const {
    return textOrEmpty(_options[index]->name);
}

const std::string& Menu::optionValue(std::size_t index) const {
    return textOrEmpty(_options[index]->value);
}

bool Menu::optionEnabled(std::size_t index) const {
    return _options[index]->enabled.value_or(true);
}

int Menu::getIndexForValue(std::string_view value) const {
    for (std::size_t index = 0; index < _options.size(); ++index) {
        if (optionValue(index) == value) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void Menu::setOptionEnabled(std::string_view value, bool enabled) {
    if (const int index = getIndexForValue(value); index >= 0) {
        _options[static_cast<std::size_t>(index)]->enabled = enabled;
    }
}

void Menu::updateOptionsGui() {
    destroyOptionsGui();
    createOptionsGui();
}

void Menu::close() {
    if (!_closeAsOption.empty()) {
        sendMenuEvent(MenuEvent::OPTION_SELECT, _closeAsOption);
    } else {
        sendMenuEvent(MenuEvent::CLOSE);
    }
}

} // namespace core::gui
