#pragma once

namespace core {

// What a selectable board thing (a grid cell or piece) offers to the selection logic.
class ISelectable {
public:
    virtual ~ISelectable() = default;

    // May it be selected now?
    virtual bool canSelect() = 0;
    virtual bool isSelected() = 0;
    virtual void select() = 0;
    virtual void deselect() = 0;
    // Deselects when selected, else selects; answers the new state.
    virtual bool toggleSelect() = 0;
};

} // namespace core
