/*
 * Reads a JSON record into a picture, a box or nothing, testing for the image name first and
 * returning at once when there is one.
 */
#include "core/cutscene/PictureRecord.hpp"

#include "core/utils/JsonRead.hpp"

namespace core::cutscene {

PictureRecord PictureRecord::read(const nlohmann::ordered_json& record) {
    PictureRecord picture;
    using utils::JsonRead;
    if (std::optional<std::string> imageName =
            JsonRead::optionalString(JsonRead::member(record, "imageName"))) {
        picture.kind = Kind::Picture;
        picture.imageName = std::move(*imageName);
        picture.imageScaleMode = JsonRead::stringAt(record, "imageScaleMode", SCALE_MODE_DEFAULT);
        picture.reflectX = JsonRead::boolAt(record, "reflectX");
        return picture;
    }
    if (const std::optional<CutsceneColor> box = CutsceneColor::read(JsonRead::member(record, "color"))) {
        picture.kind = Kind::Box;
        picture.color = *box;
    }
    // A record with neither key leaves kind at its initial Nothing, and the other fields at their
    // defaults.
    return picture;
}

} // namespace core::cutscene
