#pragma once

#include "core/cutscene/CaptionRecord.hpp"
#include "core/cutscene/MarkTable.hpp"
#include "core/cutscene/PictureRecord.hpp"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::cutscene {

// An element definition document as elements read it: named looks, a box as fractions of the scene, a
// layer, own anchor marks and a caption. The document stays readable for keys of other readers.
class CutsceneElementDef {
public:
    static constexpr std::string_view LAYER_DEFAULT = "elements";

    static std::shared_ptr<const CutsceneElementDef>
    read(std::shared_ptr<const nlohmann::ordered_json> document);
    // The definition of an element that nothing registered: no looks, no marks, a plain caption.
    static std::shared_ptr<const CutsceneElementDef> empty();

    // Every state whose record is an object, in document order.
    const std::vector<std::pair<std::string, PictureRecord>>& states() const { return _states; }
    // NaN when the document has none.
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    const std::string& layer() const { return _layer; }
    const MarkTable& marks() const { return _marks; }
    // None when the document's "caption" is null; the empty record when it has none.
    const std::optional<CaptionRecord>& caption() const { return _caption; }
    // The document's value of any key; null when it has none.
    nlohmann::ordered_json getUserProp(std::string_view name) const;

private:
    std::shared_ptr<const nlohmann::ordered_json> _document;
    std::vector<std::pair<std::string, PictureRecord>> _states;
    double _scaleX = std::numeric_limits<double>::quiet_NaN();
    double _scaleY = std::numeric_limits<double>::quiet_NaN();
    std::string _layer{LAYER_DEFAULT};
    MarkTable _marks;
    std::optional<CaptionRecord> _caption = CaptionRecord{};
};

} // namespace core::cutscene
