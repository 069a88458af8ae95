#pragma once

#include "core/cutscene/CutsceneElementDef.hpp"
#include "core/cutscene/CutsceneMark.hpp"
#include "core/cutscene/MarkDefinition.hpp"
#include "core/display/Sprite.hpp"
#include "core/display/Text.hpp"
#include "core/display/TypedText.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::cutscene {

// A scene object built from a registered element definition: characters with their moods, the speech
// bubble, name tags, dialog boxes, prompts. It shows one named look at a time below an optional caption
// (both real children, drawn in its own box), sizes itself as fractions of the scene, is drawn in a named
// layer of its player and has own anchor marks that may follow its mirroring.
//
// Make it with runtime::memory::create<CutsceneElement>(name). It starts hidden in the state "default".
class CutsceneElement : public display::Sprite {
public:
    static constexpr std::string_view STATE_DEFAULT = "default";
    static constexpr std::string_view MARK_DEFAULT = "default";
    // A caption is widened at most this often in one layout, so that one that overflows whatever its
    // width (a text taller than the box) can't widen its element for ever.
    static constexpr int MAX_WIDENINGS_PER_LAYOUT = 1;

    // Drops the definition, every look made and the caption, then the base shutdown.
    void shutdown() override;

    const std::string& definitionName() const { return _definitionName; }
    const CutsceneElementDef& definition() const { return *_definition; }

    // Mirrors every picture look left to right; the position does not change until the next placement.
    void setReflectX(bool reflectX);
    bool reflectX() const { return _mirrored; }
    // The element and its current look follow together.
    void setVisible(bool visible) override;

    // Where it was last placed; the player reads and writes it.
    const CutsceneMark& mark() const { return _mark; }
    void setMark(CutsceneMark mark) { _mark = std::move(mark); }

    // Shows the named look, making it the first time; a name the element has no state of leaves it blank.
    void setState(std::string_view name);
    // None while the element is blank.
    const std::optional<std::string>& state() const { return _currentState; }
    // The current look's view; null while blank or when the state shows nothing.
    display::SpritePtr currentLook() const;
    // How many looks were made so far.
    int looksMade() const;

    // The caption shows the text and is visible exactly when it is not empty; nothing without a caption.
    void setCaptionText(std::string_view text);
    const display::TextPtr& caption() const { return _caption; }
    double captionGutter() const;

    nlohmann::ordered_json getUserProp(std::string_view name) const { return _definition->getUserProp(name); }
    // The definition's box as fractions of the scene; NaN when it gives none.
    double getScaleX() const { return _definition->scaleX(); }
    double getScaleY() const { return _definition->scaleY(); }
    const std::string& getLayer() const { return _definition->layer(); }

    // The current look's preferred size within the bounds; 0 x 0 while blank.
    const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                         double aspect = NaN) override;
    // The caption inside the gutter, widening the element when it overflows and force size is set; then
    // the current look at its preferred size.
    void resizeChildren() override;
    // The look and the caption centred in the element's box.
    void repositionChildren() override;
    // A blank element shows "default" again when it is put on the stage.
    void addedToStageHandler(Event* event = nullptr) override;
    // The caption's typing step.
    void enterFrameHandler(Event* event = nullptr) override;

    // Own mark lookup (the definition's marks, then the built-in table) and its point on the element's
    // box as laid out last, mirrored where the mark allows it.
    MarkDefinition getMarkDefinition(std::string_view name) const;
    MarkPoint getMarkPosition(const MarkDefinition& definition) const;

    // The caption types and has not shown all its text yet.
    bool isAnimating() const;
    // A typing caption shows all its text from the next frame on.
    void fastForward();

protected:
    friend class runtime::memory::Construction;

    explicit CutsceneElement(std::optional<std::string> name = std::nullopt);

    // The display base, then the definition's marks, states and caption, the state "default", hidden.
    void initialize() override;

    // The view of a state's record, mirrored as the element is.
    virtual display::SpritePtr createDisplayObject(const PictureRecord& record);

private:
    struct Look {
        std::string state;
        const PictureRecord* record;
        // Made the first time the state is shown; null until then, and for records that show nothing.
        display::SpritePtr view;
        bool made = false;
    };

    void setUpCaption(const CaptionRecord& record);
    const Look* findLook(std::string_view state) const;
    Look* findLook(std::string_view state);

    std::string _definitionName;
    std::shared_ptr<const CutsceneElementDef> _definition;
    CutsceneMark _mark;
    bool _mirrored = false;
    std::vector<Look> _looks;
    std::optional<std::string> _currentState;
    display::TextPtr _caption;
    display::TypedTextPtr _typedCaption;
    std::string _captionText;
    bool _forceSize = false;
    int _widenings = 0;
};

using CutsceneElementPtr = std::shared_ptr<CutsceneElement>;

} // namespace core::cutscene
