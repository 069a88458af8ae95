/*
 * Checks how a resource name becomes the address of an override file, and which files may then be
 * read. The first tests work on addresses alone: a default address is put together from folder,
 * name and extension, and resolving it gives a path under the override folder or nothing. The
 * others go through registration and loading with real files, where an address that passes can
 * still be turned down for what lies at it. A refused or missing file leaves the resource with its
 * built-in content, which the tests recognise by its source or its "from" value.
 */
#include "core/resource/OverrideAddress.hpp"

#include "ResourceTestSupport.hpp"

#include <functional>
#include <sys/stat.h>

namespace resource_test {
namespace {

struct DefaultAddressCase {
    std::string folder;
    std::string name;
    std::string extension;
    std::string expected;
};

// The parts are joined with exactly one separator whether or not the folder ends in a slash or the
// extension starts with a dot. Dots in the name become slashes, while hyphens and capitals stay as
// they are.
TEST(OverrideAddressTest, DefaultAddressTurnsDotsIntoFolders) {
    const std::vector<DefaultAddressCase> cases = {
        {"images/", "match3/tokens/meat", "png", "images/match3/tokens/meat.png"},
        {"images", "match3.tokens.meat", "svg", "images/match3/tokens/meat.svg"},
        {"sounds/", "gui/button/down", "mp3", "sounds/gui/button/down.mp3"},
        {"levels/match3/", "quarry-stone-paw/royal-assistance-iI", ".match3level",
         "levels/match3/quarry-stone-paw/royal-assistance-iI.match3level"},
        {"", "plain", "json", "plain.json"},
        // An empty extension leaves a lone ".".
        {"", "a.b", "", "a/b."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OverrideAddress::defaultAddress(c.folder, c.name, c.extension), c.expected) << c.name;
    }
}

TEST(OverrideAddressTest, ResolvesInsideTheOverrideFolderOnly) {
    const std::filesystem::path documents = "/home/player/Documents";
    EXPECT_EQ(OverrideAddress::resolve(documents, "Snoutwick/assets", "sounds/gui/button/down.mp3"),
              std::filesystem::path("/home/player/Documents/Snoutwick/assets/sounds/gui/button/down.mp3"));
    // A folder of "." puts the files directly under the documents folder.
    EXPECT_EQ(OverrideAddress::resolve(documents, ".", "images/a.png"),
              std::filesystem::path("/home/player/Documents/images/a.png"));

    // Covers absolute paths, steps upwards, addresses with a scheme, an empty address and one with
    // a zero byte inside. "images/.." is refused although it would not leave the folder. The last
    // string needs its length of 13 spelled out, or it would end at "images/a".
    const std::vector<std::string> refused = {
        "/etc/passwd",
        "../outside.json",
        "images/../../outside.json",
        "images/..",
        "..",
        "http://host/x",
        "file:///etc/passwd",
        "://images/a.png",
        "",
        std::string("images/a\0.png", 13),
    };
    for (const auto& address : refused) {
        EXPECT_EQ(OverrideAddress::resolve(documents, "Snoutwick/assets", address), std::nullopt) << address;
    }
    // Without a documents folder there is nothing to resolve against, so even a good address gives
    // nothing.
    EXPECT_EQ(OverrideAddress::resolve({}, "Snoutwick/assets", "images/a.png"), std::nullopt);
}

using OverrideFileTest = ResourceTest;

TEST_F(OverrideFileTest, DottedNameIsReadFromSubfolders) {
    Resource::setAllowOverrides(true);
    const auto leaf = uniqueName("one");
    writeOverride("tests/chapter/" + leaf + ".doc", R"({"from":"file"})");
    // The dot after "chapter" becomes a folder, which leads to the file written above.
    auto document = TestDocumentResource::register_("chapter." + leaf, textClass(R"({"from":"class"})"));
    drain();
    EXPECT_EQ(platform->lastRead, documents / "Snoutwick/assets/tests/chapter" / (leaf + ".doc"));
    EXPECT_EQ(document->source(), Resource::SOURCE_OVERRIDEURL);
    EXPECT_EQ(document->jsonObject()->value("from", ""), "file");
}

TEST_F(OverrideFileTest, GivenRelativeAddressIsReadUnderTheOverrideFolder) {
    Resource::setAllowOverrides(true);
    writeOverride("custom/place.json", R"({"from":"file"})");
    // An address given at registration takes the place of the one made from the name, but it is
    // still looked up under the override folder.
    auto document = TestDocumentResource::register_(uniqueName("custom"), textClass(R"({"from":"class"})"),
                                                    "custom/place.json");
    drain();
    EXPECT_EQ(document->source(), Resource::SOURCE_OVERRIDEURL);
}

TEST_F(OverrideFileTest, RefusedAddressFallsBackWithoutReading) {
    Resource::setAllowOverrides(true);
    // A file that exists, outside the override folder.
    std::ofstream(documents / "outside.json") << R"({"from":"outside"})";
    // All three forms lead to the file that exists, by steps upwards, by absolute path and by file
    // scheme, so falling back cannot be put down to a missing file.
    for (const std::string& address :
         std::vector<std::string>{"../../outside.json", (documents / "outside.json").string(),
                                  "file://" + (documents / "outside.json").string()}) {
        auto document =
            TestDocumentResource::register_(uniqueName("refused"), textClass(R"({"from":"class"})"), address);
        drain();
        EXPECT_EQ(document->source(), Resource::SOURCE_DEFAULTCLASS) << address;
        EXPECT_EQ(document->jsonObject()->value("from", ""), "class") << address;
    }
    // The addresses were turned down before any read was tried.
    EXPECT_EQ(platform->reads, 0);
}

TEST_F(OverrideFileTest, MissingFileFallsBackAlsoWhenRequired) {
    // Not allowed in general, but required by this resource: the file is looked for.
    auto bitmap = BitmapResource::register_(
        uniqueName("required"), contentClass("b.png", pngBytes(2, 2, 0xff00ff00)), std::nullopt, true);
    drain();
    // One read was tried although overrides were never allowed here: the last argument of the
    // registration makes the resource look for its file anyway.
    EXPECT_EQ(platform->reads, 1);
    EXPECT_EQ(bitmap->source(), Resource::SOURCE_DEFAULTCLASS);
    ASSERT_NE(bitmap->bitmap(), nullptr);
    EXPECT_EQ(bitmap->bitmap()->width(), 2);
}

TEST_F(OverrideFileTest, FolderIsNotReadAsAFile) {
    Resource::setAllowOverrides(true);
    const auto name = uniqueName("folder");
    // Something does exist at the address, so a check for existence alone would not be enough.
    std::filesystem::create_directories(documents / "Snoutwick/assets/tests" / (name + ".doc"));
    auto document = TestDocumentResource::register_(name, textClass(R"({"from":"class"})"));
    drain();
    EXPECT_EQ(document->source(), Resource::SOURCE_DEFAULTCLASS);
}

// Hostile files in the override folder: each is refused and the built-in content is used.
TEST_F(OverrideFileTest, LinksLeadingOutsideTheFolderPipesDevicesAndHugeFilesFallBack) {
    Resource::setAllowOverrides(true);
    const auto assets = documents / "Snoutwick/assets";
    std::filesystem::create_directories(assets / "tests");
    std::ofstream(documents / "outside.json") << R"({"from":"outside"})";
    std::filesystem::create_directories(documents / "elsewhere");
    std::ofstream(documents / "elsewhere/linked.doc") << R"({"from":"outside"})";
    // Used at the end of the test, where the file itself is an ordinary one and only the folder on
    // the way to it is a link.
    std::filesystem::create_directory_symlink(documents / "elsewhere", assets / "tests/linked-folder");

    // Pairs a label for the failure message with a function that creates the file at the path it
    // is given.
    struct HostileFile {
        const char* label;
        std::function<void(const std::filesystem::path&)> make;
    };
    // The relative link is followed from the tests folder, so three steps up lead through assets
    // and Snoutwick to the documents folder. The device never runs out of bytes, and opening a
    // pipe that has no writer would normally block, so neither may be read like a plain file.
    const HostileFile files[] = {
        {"a link to a file outside",
         [&](const auto& file) { std::filesystem::create_symlink(documents / "outside.json", file); }},
        {"a relative link out",
         [&](const auto& file) { std::filesystem::create_symlink("../../../outside.json", file); }},
        {"a link to a device", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a link in a loop", [](const auto& file) { std::filesystem::create_symlink(file, file); }},
        {"a pipe", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a file over the size cap",
         [](const auto& file) {
             std::ofstream(file) << R"({"from":"file"})";
             std::filesystem::resize_file(file, LocalResourcePlatform::MAX_FILE_BYTES + 1); // sparse
         }},
    };
    for (const HostileFile& hostile : files) {
        SCOPED_TRACE(hostile.label);
        const auto name = uniqueName("hostile");
        hostile.make(assets / "tests" / (name + ".doc"));
        auto document = TestDocumentResource::register_(name, textClass(R"({"from":"class"})"));
        // Has to return for each of these files; a read that waits or never ends would hang the
        // test here.
        drain();
        EXPECT_EQ(document->source(), Resource::SOURCE_DEFAULTCLASS);
        EXPECT_EQ(document->jsonObject()->value("from", ""), "class");
    }
    // A folder linked from outside leads outside too; so does a given address through it.
    auto throughFolder =
        TestDocumentResource::register_("linked-folder.linked", textClass(R"({"from":"class"})"));
    drain();
    // The text "outside" would show that the link to the folder had been followed.
    EXPECT_EQ(throughFolder->jsonObject()->value("from", ""), "class");
}

TEST_F(OverrideFileTest, ALinkThatStaysInsideTheFolderIsRead) {
    Resource::setAllowOverrides(true);
    writeOverride("shared/real.doc", R"({"from":"file"})");
    const auto linked = uniqueName("linked");
    std::filesystem::create_directories(documents / "Snoutwick/assets/tests");
    // The target is relative to the tests folder where the link lies, so it leads to
    // assets/shared/real.doc. What counts is where a link ends, not that it is a link.
    std::filesystem::create_symlink("../shared/real.doc",
                                    documents / "Snoutwick/assets/tests" / (linked + ".doc"));
    auto document = TestDocumentResource::register_(linked, textClass(R"({"from":"class"})"));
    drain();
    EXPECT_EQ(document->source(), Resource::SOURCE_OVERRIDEURL);
    EXPECT_EQ(document->jsonObject()->value("from", ""), "file");
    // What is read is the file the link leads to.
    EXPECT_EQ(platform->lastRead, std::filesystem::canonical(documents / "Snoutwick/assets/shared/real.doc"));
}

TEST_F(OverrideFileTest, AFileIsReadUpToTheSizeCapAndNotBeyond) {
    const auto file = documents / "sparse";
    std::ofstream(file) << "head";
    // Extends the file with zero bytes to exactly the cap, the largest size that is still read.
    std::filesystem::resize_file(file, LocalResourcePlatform::MAX_FILE_BYTES);
    const auto bytes = LocalResourcePlatform::readRegularFile(file);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->size(), LocalResourcePlatform::MAX_FILE_BYTES);
    EXPECT_EQ(static_cast<char>((*bytes)[0]), 'h');
    std::filesystem::resize_file(file, LocalResourcePlatform::MAX_FILE_BYTES + 1);
    // One byte over the cap gives null, not the content cut short.
    EXPECT_EQ(LocalResourcePlatform::readRegularFile(file), nullptr);
    std::filesystem::resize_file(file, 0);
    // An empty file gives an empty buffer and not null, so callers can tell it from a file that
    // was refused.
    ASSERT_NE(LocalResourcePlatform::readRegularFile(file), nullptr);
    EXPECT_TRUE(LocalResourcePlatform::readRegularFile(file)->empty());
}

} // namespace
} // namespace resource_test
