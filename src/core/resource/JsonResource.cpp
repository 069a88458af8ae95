/*
 * Turns a resource's bytes into one parsed document that its readers share. jsonObject() pulls the
 * text through byteArray(), parses it and stores the result, which stays until dispose(). Text
 * that can't be parsed ends as an empty object, so readers get a document and not null.
 */
#include "core/resource/JsonResource.hpp"

#include "runtime/storage/JsonReader.hpp"

#include <string_view>

namespace core::resource {

namespace {

// Values that read as false: a document made of one of them carries nothing a reader could use.
bool isEmptyOfMeaning(const nlohmann::ordered_json& document) {
    // The values 0.0 and "" count as empty here, but [] does not: it is kept as parsed, and
    // objectDocument() answers {} in its place.
    return document.is_null() || (document.is_boolean() && !document.get<bool>()) ||
           (document.is_number() && document.get<double>() == 0) ||
           (document.is_string() && document.get_ref<const std::string&>().empty());
}

} // namespace

void JsonResource::setObject(ResourceObject object) {
    const bool arrived = !object.isNone();
    BinaryResource::setObject(std::move(object));
    // Clearing the object must not start a parse, since jsonObject() would find no bytes and store
    // an empty object as the document.
    if (arrived && _validateJsonOnLoad) {
        jsonObject();
    }
}

JsonDocument JsonResource::jsonObject() {
    if (!_document) {
        const auto bytes = byteArray();
        auto parsed = bytes ? parseDocument(*bytes) : nlohmann::ordered_json::object();
        _document = std::make_shared<const nlohmann::ordered_json>(std::move(parsed));
        // The text is no longer needed once it is parsed.
        releaseBytes();
        dropObject();
    }
    return _document;
}

JsonDocument JsonResource::objectDocument() {
    JsonDocument document = jsonObject();
    if (document->is_object()) {
        return document;
    }
    // One constant empty document serves all such calls, so no new one is made per read.
    static const JsonDocument empty =
        std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::object());
    return empty;
}

void JsonResource::dispose() {
    _document.reset();
    BinaryResource::dispose();
}

nlohmann::ordered_json JsonResource::parseDocument(std::span<const std::byte> text) {
    try {
        const auto* begin = reinterpret_cast<const char*>(text.data());
        auto document = runtime::storage::JsonReader::parse(std::string_view(begin, text.size()), MAX_DEPTH);
        if (!document || isEmptyOfMeaning(*document)) {
            return nlohmann::ordered_json::object();
        }
        return std::move(*document);
    } catch (const std::exception&) {
        return nlohmann::ordered_json::object();
    }
}

} // namespace core::resource
