#pragma once

#include "core/resource/BinaryResource.hpp"

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>

namespace core::resource {

// A parsed document, shared by every reader of the resource and so read-only: a lookup of a missing
// key can't add a null to everyone's copy. Read it with core::utils::JsonRead.
using JsonDocument = std::shared_ptr<const nlohmann::ordered_json>;

// A JSON document: the built-in text, or an override file, parsed on first use. The registries of
// levels, scenes, elements, stories and reward items extend it (see JsonResourceRegistry).
class JsonResource : public BinaryResource {
public:
    // Documents nested deeper than this are refused like text that is no JSON: nothing we write nests
    // anywhere near it, and every reader walks documents recursively.
    static constexpr int MAX_DEPTH = 256;

    // Parse a document as soon as its text arrives instead of on first use.
    static bool validateJsonOnLoad() { return _validateJsonOnLoad; }
    static void setValidateJsonOnLoad(bool validate) { _validateJsonOnLoad = validate; }

    std::string kindName() const override { return "JsonResource"; }

    void setObject(ResourceObject object) override;
    void dispose() override;

    // The document, parsed from the bytes on the first read; bytes that are missing, not UTF-8 JSON,
    // or a document that is empty of meaning (false, 0, null, "") give an empty object. Later reads
    // give the same document. Read before the text has arrived, it is an empty object from then on.
    JsonDocument jsonObject();
    // The document for readers that need an object: jsonObject() when it is one, and an empty object
    // when the text holds a list, a number, a text or true.
    JsonDocument objectDocument();

    // The parsing behind jsonObject(): never throws; anything unreadable is an empty object.
    static nlohmann::ordered_json parseDocument(std::span<const std::byte> text);

protected:
    friend class runtime::memory::Construction;
    using BinaryResource::BinaryResource;

    std::string defaultOverrideUrlExtension() const override { return "json"; }

private:
    static inline bool _validateJsonOnLoad = false;

    JsonDocument _document;
};

} // namespace core::resource
