#include "core/cutscene/PictureRecord.hpp"

#include "core/cutscene/DocumentValue.hpp"

namespace core::cutscene {

PictureRecord PictureRecord::read(const nlohmann::ordered_json& record) {
    PictureRecord picture;
    if (std::optional<std::string> imageName = DocumentValue::string(record, "imageName")) {
        picture.kind = Kind::Picture;
        picture.imageName = std::move(*imageName);
        picture.imageScaleMode =
            DocumentValue::string(record, "imageScaleMode").value_or(std::string(SCALE_MODE_DEFAULT));
        picture.reflectX = DocumentValue::boolean(record, "reflectX").value_or(false);
        return picture;
    }
    if (const nlohmann::ordered_json* color = DocumentValue::member(record, "color")) {
        if (const std::optional<CutsceneColor> box = CutsceneColor::read(*color)) {
            picture.kind = Kind::Box;
            picture.color = *box;
        }
    }
    return picture;
}

} // namespace core::cutscene
