// The picture set against its manifest: every name has a small, plain SVG file that librsvg draws
// without complaint, inside its authored frame, and the families that screens line up share frames.
#include "ImageManifestReader.hpp"
#include "runtime/content/EmbeddedContent.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/svg/SvgDocument.hpp"

#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <librsvg/rsvg.h>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace content {
namespace {

namespace fs = std::filesystem;

const fs::path CONTENT = fs::path(SNOUTWICK_SOURCE_DIR) / "content";
constexpr std::size_t MAX_FILE_BYTES = 40 * 1024;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const ImageManifestReader& manifest() {
    static const ImageManifestReader reader(readFile(CONTENT / "images.manifest"));
    return reader;
}

fs::path fileOf(const std::string& name) {
    return CONTENT / "images" / (name + ".svg");
}

// librsvg prints what it ignores (bad attribute values, unparsable paths, unknown references) on
// standard output when RSVG_LOG is set; this reads it back for one load and render.
void enableLibrsvgDiagnostics() {
    setenv("RSVG_LOG", "1", 1);
}

std::string librsvgDiagnostics(const std::string& bytes) {
    testing::internal::CaptureStdout();
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()),
                                                   static_cast<gsize>(bytes.size()), &error);
    if (handle != nullptr) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        cairo_t* cr = cairo_create(surface);
        const RsvgRectangle target{0, 0, 64, 64};
        rsvg_handle_render_document(handle, cr, &target, &error);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        g_object_unref(handle);
    }
    g_clear_error(&error);
    return testing::internal::GetCapturedStdout();
}

bool paintsSomething(const runtime::display::BitmapData& bitmap) {
    const std::uint32_t* px = bitmap.pixels();
    return std::any_of(px, px + static_cast<std::ptrdiff_t>(bitmap.width()) * bitmap.height(),
                       [](std::uint32_t p) { return (p >> 24) != 0; });
}

std::optional<std::pair<double, double>> frameOf(const std::string& name) {
    const std::string text = readFile(fileOf(name));
    std::smatch m;
    static const std::regex size(R"re(<svg[^>]*\swidth="([0-9.]+)"\s+height="([0-9.]+)")re");
    if (!std::regex_search(text, m, size)) {
        return std::nullopt;
    }
    return std::make_pair(std::stod(m[1]), std::stod(m[2]));
}

TEST(ImageSet, ManifestParsesAndNamesEachPictureOnce) {
    EXPECT_TRUE(manifest().errors().empty()) << manifest().errors().front();
    std::set<std::string> seen;
    for (const auto& p : manifest().pictures()) {
        EXPECT_TRUE(seen.insert(p.name).second) << p.name << " is listed twice";
        EXPECT_EQ(manifest().aliases().count(p.name), 0u) << p.name << " is both a picture and an alias";
    }
    // The registrars' lists, the placeholder and the title picture.
    EXPECT_EQ(manifest().pictures().size(), 296u);
    EXPECT_TRUE(manifest().hasPicture("__missing__"));
    EXPECT_TRUE(manifest().hasPicture("logos/title"));
}

TEST(ImageSet, EveryNameHasItsFileBuiltInAndNoFileIsUnnamed) {
    std::set<std::string> named;
    for (const auto& p : manifest().pictures()) {
        named.insert(p.name);
        EXPECT_TRUE(fs::is_regular_file(fileOf(p.name))) << "no file for " << p.name;
        EXPECT_TRUE(runtime::content::EmbeddedContent::find("images/" + p.name + ".svg").has_value())
            << p.name << " is not built into the executable";
    }
    for (const auto& entry : fs::recursive_directory_iterator(CONTENT / "images")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path rel = fs::relative(entry.path(), CONTENT / "images");
        ASSERT_EQ(rel.extension(), ".svg") << rel << " is not a picture";
        const std::string name = (rel.parent_path() / rel.stem()).generic_string();
        EXPECT_EQ(named.count(name), 1u) << rel << " is named nowhere in the manifest (misnamed?)";
    }
}

TEST(ImageSet, AliasesLeadToPicturesAndHaveNoFilesOfTheirOwn) {
    const auto& aliases = manifest().aliases();
    for (const auto& [alias, target] : aliases) {
        std::string name = target;
        for (int hops = 0; hops < 8 && aliases.count(name) != 0; ++hops) {
            name = aliases.at(name);
        }
        EXPECT_TRUE(manifest().hasPicture(name)) << alias << " leads to " << name << ", which has no picture";
        EXPECT_FALSE(fs::exists(fileOf(alias))) << alias << " is an alias but has a file";
    }
    EXPECT_EQ(aliases.at("match3/tokens/search/junior"), "actors/junior/default");
    EXPECT_EQ(aliases.size(), 4u + 9u + 16u + 12u);
}

// Every value that follows one of the openers, up to its closing character.
std::vector<std::string> valuesAfter(const std::string& text, const std::string& opener, char close) {
    std::vector<std::string> values;
    for (auto at = text.find(opener); at != std::string::npos; at = text.find(opener, at + 1)) {
        const auto start = at + opener.size();
        values.push_back(text.substr(start, text.find(close, start) - start));
    }
    return values;
}

TEST(ImageSet, FilesAreSmallPlainSvgWithNothingExternal) {
    // No text (it would need fonts), no raster images, scripts or foreign content, no references
    // outside the document. "opacity" makes librsvg draw through an offscreen layer, which it cannot
    // do through the mirroring transform of a mirrored view; fill and stroke opacity do the same job
    // without a layer.
    const std::vector<std::string> forbidden = {
        "<text",    "<image",  "<script",   "<foreignObject", "<iframe",  "<audio", "<video",
        "<!ENTITY", "@import", " opacity=", "\"opacity",      ";opacity", "<style"};
    for (const auto& p : manifest().pictures()) {
        const std::string text = readFile(fileOf(p.name));
        EXPECT_LT(text.size(), MAX_FILE_BYTES) << p.name;
        EXPECT_EQ(text.rfind("<svg ", 0), 0u) << p.name << " does not start with its svg element";
        for (const std::string& word : forbidden) {
            EXPECT_EQ(text.find(word), std::string::npos) << p.name << " holds " << word;
        }
        for (const auto& [opener, close] : {std::pair<std::string, char>{"href=\"", '"'}, {"url(", ')'}}) {
            for (const std::string& target : valuesAfter(text, opener, close)) {
                EXPECT_EQ(target.rfind('#', 0), 0u) << p.name << " refers outside itself: " << target;
            }
        }
    }
}

TEST(ImageSet, FilesRenderCleanlyThroughTheRuntimeInsideTheirFrame) {
    for (const auto& p : manifest().pictures()) {
        const auto bytes = runtime::content::EmbeddedContent::find("images/" + p.name + ".svg");
        if (!bytes) {
            continue; // reported by the test of names and files
        }
        const auto doc = runtime::svg::SvgDocument::fromBytes(*bytes);
        ASSERT_TRUE(doc->valid()) << p.name << ": " << doc->error();
        // Bounds measured from the drawing are the authored frame: an unpainted rectangle spans it and
        // nothing reaches past it, so moods, tokens and bar layers line up as authored whichever
        // bounds a view is fitted by. Places are registered to use their frame as it is, so their
        // edges may run over.
        const auto& frame = doc->frame();
        const auto& ink = doc->inkBounds();
        const bool fixedFrame = std::find(p.flags.begin(), p.flags.end(), "fixed-frame") != p.flags.end();
        if (!fixedFrame) {
            EXPECT_NEAR(ink.x, frame.x, 0.05) << p.name;
            EXPECT_NEAR(ink.y, frame.y, 0.05) << p.name;
            EXPECT_NEAR(ink.width, frame.width, 0.05) << p.name;
            EXPECT_NEAR(ink.height, frame.height, 0.05) << p.name;
        }
        const double scale = 96.0 / std::max(frame.width, frame.height);
        const auto bitmap = doc->render(frame, scale);
        ASSERT_TRUE(bitmap) << p.name;
        EXPECT_EQ(paintsSomething(*bitmap), p.name != "etc/empty") << p.name;
        // Characters on the left of a scene and the fighter on the right of the tug bar are shown
        // mirrored.
        const auto mirrored = doc->render(frame, scale, true);
        ASSERT_TRUE(mirrored) << p.name;
        EXPECT_EQ(paintsSomething(*mirrored), p.name != "etc/empty") << p.name << " (mirrored)";
        EXPECT_TRUE(doc->clean()) << p.name << ": " << doc->warnings().front();
    }
}

TEST(ImageSet, LibrsvgIgnoresNothingInAnyFile) {
    enableLibrsvgDiagnostics();
    // A picture with a bad value proves that the diagnostics reach the check at all.
    const std::string canary = librsvgDiagnostics(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="x"/></svg>)");
    ASSERT_FALSE(canary.empty())
        << "librsvg printed nothing for a bad attribute; the check would see nothing";
    for (const auto& p : manifest().pictures()) {
        if (fs::is_regular_file(fileOf(p.name))) {
            EXPECT_EQ(librsvgDiagnostics(readFile(fileOf(p.name))), "") << p.name;
        }
    }
}

TEST(ImageSet, FamiliesShareTheirFrames) {
    const auto frame = [](const std::string& name) {
        return frameOf(name).value_or(std::make_pair(-1.0, -1.0));
    };
    EXPECT_EQ(frame("__missing__"), std::make_pair(64.0, 64.0));
    const auto logo = frame("gui/loading/snoutwick");
    EXPECT_EQ(logo.first, logo.second) << "the loading logo is square";

    // Every mood of one character: one canvas, so the figure keeps its place when the mood changes.
    std::map<std::string, std::pair<double, double>> canvas;
    // Buttons: the down picture replaces the up picture in the same box.
    std::set<std::string> names;
    for (const auto& p : manifest().pictures()) {
        names.insert(p.name);
    }
    for (const auto& p : manifest().pictures()) {
        std::smatch m;
        if (std::regex_match(p.name, m, std::regex(R"(actors/([a-z0-9]+)/([a-z]+))")) && m[2] != "win" &&
            m[2] != "lose") {
            const auto placed = canvas.emplace(m[1], frame(p.name)).first;
            EXPECT_EQ(placed->second, frame(p.name)) << p.name << " has a canvas of its own";
        }
        if (p.name.size() > 3 && p.name.compare(p.name.size() - 3, 3, "-up") == 0) {
            const std::string down = p.name.substr(0, p.name.size() - 3) + "-down";
            ASSERT_EQ(names.count(down), 1u) << p.name << " has no down picture";
            EXPECT_EQ(frame(p.name), frame(down)) << p.name;
        }
        if (p.name.size() > 5 && p.name.compare(p.name.size() - 5, 5, "-down") == 0) {
            EXPECT_EQ(names.count(p.name.substr(0, p.name.size() - 5) + "-up"), 1u)
                << p.name << " has no up picture";
        }
        if (p.name.rfind("match3/tiles/", 0) == 0 || p.name.rfind("match3/tokens/", 0) == 0) {
            const auto f = frame(p.name);
            EXPECT_EQ(f.first, f.second) << p.name << " is a board piece and must be square";
        }
    }
    EXPECT_EQ(canvas.size(), 12u);
    // Bar layers are drawn over each other in one box.
    const std::string bar = "match3/progressbar/";
    for (const char* layer : {"grass-fg", "grass-goal-fg", "progress-bg"}) {
        EXPECT_EQ(frame(bar + layer), frame(bar + "grass-bg")) << layer;
    }
    EXPECT_EQ(frame(bar + "tunnel-fg"), frame(bar + "tunnel-bg"));
    EXPECT_EQ(frame("match3/trickbar/bg"), frame("match3/trickbar/bg-moves"));
}

} // namespace
} // namespace content
