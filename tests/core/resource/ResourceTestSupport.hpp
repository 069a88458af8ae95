#pragma once

#include "core/resource/BitmapResource.hpp"
#include "core/resource/JsonResource.hpp"
#include "core/resource/JsonResourceRegistry.hpp"
#include "core/resource/LoaderResource.hpp"
#include "core/resource/LocalResourcePlatform.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace resource_test {

using namespace core::resource;

// The local platform over a private documents folder, counting file reads; `silent` swallows every
// completion, like a platform that never answers.
class CountingPlatform : public LocalResourcePlatform {
public:
    explicit CountingPlatform(std::filesystem::path documents)
        : LocalResourcePlatform(std::move(documents)) {}

    void readFile(const std::filesystem::path& file, BytesHandler onComplete, ErrorHandler onError) override {
        ++reads;
        lastRead = file;
        if (silent) {
            return;
        }
        LocalResourcePlatform::readFile(file, std::move(onComplete), std::move(onError));
    }
    void decodeDisplayContent(ByteArrayPtr bytes, bool allowCode, ContentHandler onComplete,
                              ErrorHandler onError) override {
        if (silent) {
            return;
        }
        LocalResourcePlatform::decodeDisplayContent(std::move(bytes), allowCode, std::move(onComplete),
                                                    std::move(onError));
    }
    void post(std::function<void()> notice) override {
        if (!silent) {
            LocalResourcePlatform::post(std::move(notice));
        }
    }

    int reads = 0;
    std::filesystem::path lastRead;
    bool silent = false;
};

// A document registry as the game's registries are made.
class TestDocumentResource : public JsonResourceRegistry<TestDocumentResource> {
public:
    static constexpr std::string_view KIND_NAME = "TestDocumentResource";
    static constexpr std::string_view OVERRIDE_FOLDER = "tests/";
    static constexpr std::string_view OVERRIDE_EXTENSION = ".doc";

private:
    friend class runtime::memory::Construction;
    using JsonResourceRegistry::JsonResourceRegistry;
};

inline ByteArrayPtr bytesOf(std::string_view text) {
    const auto* begin = reinterpret_cast<const std::byte*>(text.data());
    return std::make_shared<const ByteArray>(begin, begin + text.size());
}

// A class that gives the text as bytes, as a built-in JSON file does.
inline ResourceClass textClass(std::string text) {
    return ResourceClass("text", [text] { return ResourceObject(bytesOf(text)); });
}

// A class decoded like a built-in file of that name (".svg" gives a movie whose content arrives later).
inline ResourceClass contentClass(std::string name, std::string text, int* constructions = nullptr) {
    const ResourceClass::Content content = ResourceClass::contentByExtension(name);
    return ResourceClass(
        name,
        [name, text, constructions] {
            if (constructions != nullptr) {
                ++*constructions;
            }
            return ResourceClass::decodeByExtension(name, std::as_bytes(std::span(text.data(), text.size())));
        },
        content);
}

// A picture whose authored frame is 40 x 20 and whose drawing reaches from (-5, 2) to (50, 12).
inline const std::string WIDE_INK_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
<rect x="-5" y="2" width="55" height="10" fill="#336699"/></svg>)";

inline std::string pngBytes(int width, int height, std::uint32_t argb) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgba(context, ((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0,
                          (argb & 0xff) / 255.0, (argb >> 24) / 255.0);
    cairo_paint(context);
    cairo_destroy(context);
    std::string png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    return png;
}

// A 16-bit mono PCM WAV file of `frames` samples at 22050 Hz.
inline std::string wavBytes(int frames) {
    const auto le = [](std::string& out, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            out += static_cast<char>((value >> (8 * i)) & 0xff);
        }
    };
    std::string wav = "RIFF";
    le(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);         // PCM
    le(wav, 1, 2);         // mono
    le(wav, 22050, 4);     // rate
    le(wav, 22050 * 2, 4); // bytes per second
    le(wav, 2, 2);         // block
    le(wav, 16, 2);        // bits
    wav += "data";
    le(wav, frames * 2, 4);
    for (int i = 0; i < frames; ++i) {
        le(wav, static_cast<std::uint32_t>(i * 100), 2);
    }
    return wav;
}

// Every resource test runs on a manual clock, a counting platform over its own documents folder and
// the default settings, and leaves nothing loading behind.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform = std::make_shared<CountingPlatform>(documents);
        ResourcePlatform::setCurrent(platform);
        Resource::setAllowOverrides(false);
        Resource::setLocalDocumentsSubdirectory("Snoutwick/assets");
        LoaderResource::setAllowCodeImport(false);
        JsonResource::setValidateJsonOnLoad(false);
        drain();
    }

    void TearDown() override {
        platform->silent = false;
        drain();
        EXPECT_EQ(Resource::loadingCount(), 0);
        ResourcePlatform::setCurrent(nullptr);
        Resource::setAllowOverrides(false);
        Resource::setLocalDocumentsSubdirectory(".");
    }

    // Steps until nothing is left, letting the clock run past every deadline.
    void drain() {
        for (int round = 0; round < 100 && Resource::loadingCount() > 0; ++round) {
            Resource::stepLoading();
            clock->advance(Resource::LOAD_TIMEOUT_MS + 1);
        }
        Resource::stepLoading();
    }

    // A file under the override folder, its parents made as needed.
    void writeOverride(const std::string& relativePath, const std::string& bytes) {
        const auto file = documents / "Snoutwick/assets" / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Names no earlier test used: the registries live for the whole process.
    static std::string uniqueName(const std::string& stem) { return stem + "-" + std::to_string(++serial()); }

    test_support::ScopedManualClock clock{1000};
    test_support::ScratchDirectory scratch{"resource-test"};
    const std::filesystem::path& documents = scratch.create();
    std::shared_ptr<CountingPlatform> platform;

private:
    static int& serial() {
        static int value = 0;
        return value;
    }
};

} // namespace resource_test
