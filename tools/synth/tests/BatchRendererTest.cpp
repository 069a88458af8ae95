/*
 * Checks batch rendering on real files in a scratch folder: how recipes are found, which are
 * rendered again, and how a broken one leaves its neighbour alone. The fixture writes two recipes,
 * one in a subfolder, that include the same instruments. Tests then change or delete files between
 * runs and judge by the log, the failure count and the output folder.
 */
#include "BatchRenderer.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace synth {
namespace {

namespace fs = std::filesystem;

class BatchRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("synth-batch-" + std::to_string(::getpid()));
        fs::remove_all(root);
        write("recipes/shared.instruments", "instrument blip oneshot\n  layer sine d=0.05 s=0\nend\n");
        write("recipes/a.sound", "include shared\nnote 0 blip A5 0.05\n");
        write("recipes/sub/b.sound", "include shared\nnote 0 blip C5 0.05\n");
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a run reads it.
        std::ofstream(root / name) << text;
    }

    // Renders everything, returning the log line.
    std::string run(int& failures) {
        std::ostringstream log;
        // A new renderer for each run, so no member carries over what was already rendered.
        failures = BatchRenderer(root / "recipes", root / "out", "tool-1").run(2, log);
        return log.str();
    }

    fs::path root;
};

TEST_F(BatchRendererTest, FindsRecipesInFoldersAsRecordings) {
    std::vector<BatchRenderer::Job> jobs = BatchRenderer::findJobs(root / "recipes", root / "out");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].recording, "a");
    EXPECT_EQ(jobs[1].recording, "sub/b");
    EXPECT_EQ(jobs[1].output, root / "out" / "sub" / "b.wav");
}

TEST_F(BatchRendererTest, RendersOnlyWhatChanged) {
    int failures = 0;
    EXPECT_NE(run(failures).find("2 of 2 sounds rendered"), std::string::npos);
    EXPECT_EQ(failures, 0);
    // An unchanged write time after the second run shows that the file was left alone, not
    // rewritten with equal content.
    auto stamp = fs::last_write_time(root / "out" / "a.wav");

    EXPECT_NE(run(failures).find("0 of 2 sounds rendered, 2 up to date"), std::string::npos);
    EXPECT_EQ(fs::last_write_time(root / "out" / "a.wav"), stamp);

    write("recipes/a.sound", "include shared\nnote 0 blip B5 0.05\n");
    EXPECT_NE(run(failures).find("1 of 2 sounds rendered"), std::string::npos);

    // An include belongs to every recipe that reads it.
    write("recipes/shared.instruments", "instrument blip oneshot\n  layer triangle d=0.05 s=0\nend\n");
    EXPECT_NE(run(failures).find("2 of 2 sounds rendered"), std::string::npos);

    // A missing output is enough to render again, though no recipe changed.
    fs::remove(root / "out" / "sub" / "b.wav");
    EXPECT_NE(run(failures).find("1 of 2 sounds rendered"), std::string::npos);
}

TEST_F(BatchRendererTest, ABrokenRecipeFailsAloneAndIsNamed) {
    write("recipes/a.sound", "include shared\nnote 0 nothing A5 0.05\n");
    int failures = 0;
    std::string log = run(failures);
    EXPECT_EQ(failures, 1);
    EXPECT_NE(log.find("a.sound:2: no instrument named 'nothing'"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(root / "out" / "sub" / "b.wav"));
    EXPECT_FALSE(fs::exists(root / "out" / "a.wav"));
}

} // namespace
} // namespace synth
