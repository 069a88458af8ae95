// The scene tools as built beside the tests: scene_lint's findings and exit codes, and scene_preview's
// pictures and its refusal of bad documents.
#include <algorithm>
#include <array>
#include <cairo.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // Stays at -1 when the command could not be started. A tool ended by a signal gives -1 too, so
    // neither can be mistaken for an exit code.
    int status = -1;
    std::string output;
};

// Runs a command line of our own making (fixed paths, no outside input) and collects its output.
ToolRun runTool(const std::string& commandLine) {
    ToolRun run;
    // The error stream is joined to the output, so the tests see a message whichever of the two
    // streams the tool writes it to.
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // A read of 0 bytes ends the loop. The buffer is not closed with a null character, so the
    // count has to be passed on to append.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.output.append(buffer.data(), read);
    }
    // pclose waits for the command to end and returns its wait status, not the exit code itself,
    // hence the macros on the next line. It comes after all output has been read.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SceneToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from here before the scratch folder is made. TearDown still runs then,
        // and remove_all does nothing when the folder does not exist.
        if (!fs::exists(lint) || !fs::exists(preview)) {
            GTEST_SKIP() << "the scene tools are not built in " << SNOUTWICK_BINARY_DIR;
        }
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    const fs::path lint = fs::path(SNOUTWICK_BINARY_DIR) / "tools/scene-lint/scene_lint";
    const fs::path preview = fs::path(SNOUTWICK_BINARY_DIR) / "tools/scene-preview/scene_preview";
    const fs::path fixtures = fs::path(SNOUTWICK_TEST_DIR) / "core/cutscene/fixtures/lint";
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path scratch =
        fs::temp_directory_path() / ("snoutwick-scene-tools-" + std::to_string(::getpid()));
};

TEST_F(SceneToolsTest, LintPassesACleanSceneAndItsElement) {
    const ToolRun run = runTool(lint.string() + " " + (fixtures / "clean.cutscene").string() + " " +
                                (fixtures / "dialog.cutsceneelement").string());
    EXPECT_EQ(run.status, 0) << run.output;
    // A clean run is silent: success is exit code 0 and no output at all.
    EXPECT_EQ(run.output, "");
}

TEST_F(SceneToolsTest, LintReportsEachFindingOnALineOfItsOwn) {
    const std::string scene = (fixtures / "faulty.cutscene").string();
    const std::string element = (fixtures / "faulty.cutsceneelement").string();
    const ToolRun run = runTool(lint.string() + " " + scene + " " + element + " " +
                                (fixtures / "dialog.cutsceneelement").string());
    EXPECT_EQ(run.status, 1);
    // Each finding begins with the path of its file, so the right text under the wrong file would
    // not match. The order of the findings is not checked.
    for (const std::string& expected : {
             scene + ": unknown key \"extra\"",
             scene + ": stage: unknown key \"alpah\"",
             scene + ": stage: \"color\" is neither a number nor a list",
             scene + ": backdrops.\"Sky\": image \"backdrops/nowhere\" is not registered",
             scene + ": backdrops.\"Empty\": has neither an \"imageName\" nor a \"color\"",
             scene + ": actors.\"Ball\": unknown key \"scaleMax\"",
             scene + ": elements.\"Ghost\": element definition \"nobody/registered-this\" is not registered",
             scene + ": script[0]: unknown command \"staic\"",
             scene + ": script[1]: goes to the cue \"nowhere\", which no line defines",
             scene + ": script[2]: waits for \"Ghosts\", which nothing sends",
             scene + ": script[3]: the literal mark starting \"[0.5,\" is written with a space",
             scene + ": script[4]: the loop flag \"true\" stands where the volume goes",
             scene + ": script[5]: \"show gui speech\" shows the skip control",
             scene + ": script[6]: sound \"cutscene/nonesuch\" is not registered",
             scene + ": script[7]: \"Ball\" names no element of the scene",
             scene + ": script[8]: the cue \"later\" is not written \"cue\" in lower case",
             scene + ": script[10]: is not text",
             element + ": states.\"happy\": image \"actors/nobody/happy\" is not registered",
             element + ": states: has no \"default\" state",
             element + ": \"layer\" is not text",
             element + ": marks.\"default\": is not [x, y] or [x, y, mirror]",
             element + ": caption: unknown key \"oldstyle\"",
             element + ": caption: \"typed\" is not true or false",
         }) {
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\nin:\n" << run.output;
    }
    EXPECT_EQ(run.output.find("dialog.cutsceneelement"), std::string::npos)
        << "the clean file has no findings";
}

TEST_F(SceneToolsTest, LintExitsWithTwoWhenAFileCannotBeRead) {
    const ToolRun run = runTool(lint.string() + " " + (scratch / "missing.cutscene").string() + " " +
                                (fixtures / "faulty.cutscene").string());
    // One file is missing and the other has findings, which alone would give 1. The unreadable
    // file decides the exit code.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("missing.cutscene: cannot be read"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("unknown command"), std::string::npos)
        << "the readable files are still checked";

    // This file can be read but its JSON breaks off, so it counts as a finding, with exit code 1
    // and not 2.
    const fs::path broken = scratch / "broken.cutscene";
    FILE* file = std::fopen(broken.c_str(), "w");
    std::fputs("{\"script\": [", file);
    std::fclose(file);
    const ToolRun parse = runTool(lint.string() + " " + broken.string());
    EXPECT_EQ(parse.status, 1);
    EXPECT_NE(parse.output.find("broken.cutscene: not valid JSON"), std::string::npos) << parse.output;
}

TEST_F(SceneToolsTest, PreviewWritesAPictureAtEachTime) {
    const std::string prefix = (scratch / "clean").string();
    // The times are out of order on purpose of the check: each picture is named after its own
    // time, so the order in the list must not matter.
    const ToolRun run = runTool(preview.string() + " --scene " + (fixtures / "clean.cutscene").string() +
                                " --at 1200,0,600 --out " + prefix + " --size 320x180 --seed 3");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* time : {"0", "600", "1200"}) {
        const std::string path = prefix + "-" + time + ".png";
        cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
        // Cairo hands back a surface even when the file cannot be loaded, so failure shows in the
        // status and not as a null pointer.
        ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_EQ(cairo_image_surface_get_width(picture), 320);
        EXPECT_EQ(cairo_image_surface_get_height(picture), 180);
        cairo_surface_destroy(picture);
    }
}

TEST_F(SceneToolsTest, PreviewPlaysDialogueAsThePlayerSeesIt) {
    const std::string prefix = (scratch / "dialogue").string();
    const ToolRun run = runTool(preview.string() + " --scene quarry-stone-paw/a-dirty-job --at 0 --out " +
                                prefix + " --size 320x180");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "") << "the story's scene plays without a warning";
    cairo_surface_t* picture = cairo_image_surface_create_from_png((prefix + "-0.png").c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    // Cairo asks for a flush before the pixels are read directly.
    cairo_surface_flush(picture);
    // Inside the speech bubble, right of its short first line: the bubble's cream, not the junkyard.
    const unsigned char* data = cairo_image_surface_get_data(picture);
    // Row 128, column 300 of the 320 x 180 picture. The stride is the length of a row in bytes,
    // and a pixel takes 4 bytes. The value is copied here because the data goes away with the
    // surface below.
    const auto pixel = *reinterpret_cast<const std::uint32_t*>(
        data + 128 * cairo_image_surface_get_stride(picture) + 300 * 4);
    cairo_surface_destroy(picture);
    // The shifts pick out blue, green and red; the top byte is left out. Each has to be above
    // 0xe0, 224 of 255, which only a very light colour reaches.
    for (const int shift : {0, 8, 16}) {
        EXPECT_GT((pixel >> shift) & 0xff, 0xe0u) << std::hex << pixel;
    }
}

TEST_F(SceneToolsTest, PreviewPlaysToTheEndOrSaysTheSceneNeverEnds) {
    const std::string prefix = (scratch / "end").string();
    const ToolRun ends = runTool(preview.string() + " --scene quarry-stone-paw/a-dirty-job --at end --out " +
                                 prefix + " --size 320x180");
    EXPECT_EQ(ends.status, 0) << ends.output;
    EXPECT_TRUE(fs::exists(prefix + "-end.png"));
    // The menu's backdrop loops for as long as the menu shows.
    const ToolRun loops =
        runTool(preview.string() + " --scene main-menu-background --at end --out " + prefix + "-loop");
    // A scene that does not end has an exit code of its own, 3. The tool gives up after 600000 ms,
    // ten minutes, and writes no picture.
    EXPECT_EQ(loops.status, 3);
    EXPECT_EQ(loops.output, "scene_preview: main-menu-background has not ended after 600000 ms\n");
    EXPECT_FALSE(fs::exists(prefix + "-loop-end.png"));
}

TEST_F(SceneToolsTest, PreviewRefusesWhatItCannotPlayWithOneLine) {
    const fs::path broken = scratch / "broken.cutscene";
    FILE* file = std::fopen(broken.c_str(), "w");
    std::fputs("[1, 2", file);
    std::fclose(file);
    const std::string out = " --at 0 --out " + (scratch / "x").string();
    // Three ways to fail: a file with broken JSON, a name that is not registered, and a folder in
    // place of a file. Each has to end with code 2 and a single line.
    for (const std::string& scene : {broken.string(), std::string("no/such-scene"), scratch.string()}) {
        const ToolRun run = runTool(preview.string() + " --scene " + scene + out);
        EXPECT_EQ(run.status, 2) << scene;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the line begins with the tool's name.
        EXPECT_EQ(run.output.rfind("scene_preview: ", 0), 0u) << run.output;
    }
    // "soon" is neither a number nor "end", so the options themselves are refused, with the same
    // exit code as a bad scene.
    const ToolRun options = runTool(preview.string() + " --scene x --at soon --out y");
    EXPECT_EQ(options.status, 2);
    EXPECT_FALSE(fs::exists(scratch / "x-0.png"));
}

} // namespace
