/*
 * Drives resource loading one step at a time on a manual clock and checks which loads start, wait,
 * finish or are given up. Registering a resource queues its load or, with NO_OVERRIDE_URL, runs it
 * on the spot. Resource::stepLoading then starts queued loads within a time budget and an
 * in-flight limit, and ends those that have answered or reached LOAD_TIMEOUT_MS. The queue, the
 * registries and the settings are shared by the whole process, so the tests rely on the fixture to
 * reset settings and drain loads, and on unique names to stay apart.
 */
#include "ResourceTestSupport.hpp"
#include "core/resource/LoadingQueue.hpp"
#include "core/resource/MovieResource.hpp"

#include <algorithm>

namespace resource_test {
namespace {

using ResourceLoadingTest = ResourceTest;

// A class whose construction takes `milliseconds` of the manual clock.
ResourceClass slowTextClass(std::shared_ptr<runtime::time::ManualClock> clock, double milliseconds) {
    // The lambda runs when the load starts, after this function has returned, so it holds the
    // clock and the duration by value.
    return ResourceClass("slow", [clock, milliseconds] {
        // Moving the clock during construction is what makes a load cost time: after one 5 ms load
        // the budget check sees 5 ms spent, with no real waiting.
        clock->advance(milliseconds);
        return ResourceObject(bytesOf("{}"));
    });
}

// The load runs inside register_, so the assertions need no stepLoading call. A queued document
// would still count as 1 here.
TEST_F(ResourceLoadingTest, NullOverrideLoadsDuringRegistrationAndNeverQueues) {
    const auto name = uniqueName("null");
    auto document = TestDocumentResource::register_(name, textClass(R"({"ready":true})"),
                                                    std::string(Resource::NO_OVERRIDE_URL));
    EXPECT_EQ(Resource::loadingCount(), 0);
    EXPECT_EQ(document->source(), Resource::SOURCE_DEFAULTCLASS);
    EXPECT_EQ(TestDocumentResource::documentNamed(name)->value("ready", false), true);
}

TEST_F(ResourceLoadingTest, NullOverrideMovieRunsTheMovieKindDuringCreation) {
    // The movie kind's own handling (and its expandBounds) is in force during creation: the movie
    // is taken at once and waits for its content.
    auto movie = MovieResource::register_(uniqueName("null-movie"), contentClass("m.svg", WIDE_INK_SVG),
                                          false, std::string(Resource::NO_OVERRIDE_URL));
    ASSERT_NE(movie->movie(), nullptr);
    EXPECT_EQ(Resource::loadingCount(), 1);
    // The bounds are the authored 40 x 20 frame, although the drawing reaches from x = -5 to x =
    // 50.
    EXPECT_EQ(movie->viewBounds(), (runtime::display::Rectangle{0, 0, 40, 20}));
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 0);
}

// The time spent is compared before each start, and 0 ms is within a budget of 0. The first load
// therefore starts and moves the clock to 5 ms, which holds back the other two. Even the smallest
// budget makes progress on each step.
TEST_F(ResourceLoadingTest, BudgetOfZeroStillStartsTheFirstLoad) {
    std::vector<std::shared_ptr<TestDocumentResource>> queued;
    for (int i = 0; i < 3; ++i) {
        queued.push_back(
            TestDocumentResource::register_(uniqueName("budget"), slowTextClass(clock.shared(), 5)));
    }
    EXPECT_EQ(Resource::loadingCount(), 3);

    Resource::stepLoading(0);
    EXPECT_EQ(Resource::loadingCount(), 2);
    // Loads start in the order of registration, so the first document is ready and the second is
    // untouched.
    EXPECT_EQ(queued[0]->source(), Resource::SOURCE_DEFAULTCLASS);
    EXPECT_EQ(queued[1]->source(), Resource::SOURCE_NONE);

    // With 7 ms, the loads started at 0 and at 5 ms both pass the test.
    Resource::stepLoading(7);
    EXPECT_EQ(Resource::loadingCount(), 0);
}

TEST_F(ResourceLoadingTest, BudgetStopsStartingOnceSpent) {
    for (int i = 0; i < 4; ++i) {
        TestDocumentResource::register_(uniqueName("spent"), slowTextClass(clock.shared(), 5));
    }
    // Starts at 0, 5 and 10 ms pass the test of "no more than 10 ms so far"; the fourth waits.
    Resource::stepLoading(10);
    // The limit is inclusive: the third load starts at exactly 10 ms and ends at 15 ms. A strict
    // comparison would leave two loads here.
    EXPECT_EQ(Resource::loadingCount(), 1);
}

// Movies are used because their content arrives in a later step, so each keeps its in-flight place
// between steps. A text class finishes in the step that starts it and would never fill the limit.
TEST_F(ResourceLoadingTest, NeverMoreThanMaxInFlight) {
    std::vector<std::shared_ptr<MovieResource>> movies;
    for (int i = 0; i < 5; ++i) {
        movies.push_back(
            MovieResource::register_(uniqueName("in-flight"), contentClass("m.svg", WIDE_INK_SVG)));
    }
    auto& queue = LoadingQueue::instance();
    // Each pair is the in-flight and queued count after one step. Finished loads free their places
    // and the same step refills them: five movies give 2 started and 3 waiting, then 2 and 1, then
    // the last one alone, then none.
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{2, 3}, {2, 1}, {1, 0}, {0, 0}};
    for (const auto& [inFlight, queued] : expected) {
        Resource::stepLoading(Resource::NO_LIMIT, 2);
        EXPECT_EQ(queue.inFlightCount(), inFlight);
        EXPECT_EQ(queue.queuedCount(), queued);
        EXPECT_EQ(Resource::loadingCount(), static_cast<int>(inFlight + queued));
    }
    for (const auto& movie : movies) {
        EXPECT_EQ(movie->source(), Resource::SOURCE_DEFAULTCLASS);
    }
}

// Unlike a time budget of 0, an in-flight limit of 0 lets not even the first load start. The
// fixture's TearDown loads the document afterwards.
TEST_F(ResourceLoadingTest, NoLimitOfZeroInFlightStartsNothing) {
    TestDocumentResource::register_(uniqueName("zero"), textClass("{}"));
    Resource::stepLoading(Resource::NO_LIMIT, 0);
    EXPECT_EQ(Resource::loadingCount(), 1);
}

TEST_F(ResourceLoadingTest, SameNameInTwoKindsCountsOnceEach) {
    Resource::setAllowOverrides(true);
    const auto name = uniqueName("shared");
    // The path must match the document kind's OVERRIDE_FOLDER and OVERRIDE_EXTENSION. A movie
    // looks elsewhere, so this file serves only one of the two resources sharing the name.
    writeOverride("tests/" + name + ".doc", R"({"from":"file"})");
    auto movie = MovieResource::register_(name, contentClass("m.svg", WIDE_INK_SVG));
    auto document = TestDocumentResource::register_(name, textClass("{}"));

    Resource::stepLoading();
    // Both read their override files.
    EXPECT_EQ(Resource::loadingCount(), 2);
    auto ids = LoadingQueue::instance().inFlightIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"MovieResource:" + name, "TestDocumentResource:" + name}));

    // The document has its file; the movie has none, falls back to its class and waits for its content.
    Resource::stepLoading();
    EXPECT_EQ(LoadingQueue::instance().inFlightIds(), std::vector<std::string>{"MovieResource:" + name});
    EXPECT_EQ(document->source(), Resource::SOURCE_OVERRIDEURL);
    EXPECT_EQ(document->jsonObject()->value("from", ""), "file");

    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 0);
    EXPECT_EQ(movie->source(), Resource::SOURCE_DEFAULTCLASS);
}

TEST_F(ResourceLoadingTest, WithoutOverridesNoFileIsRead) {
    const auto name = uniqueName("no-overrides");
    // The file exists so that zero reads proves the setting was obeyed, not that there was nothing
    // to find.
    writeOverride("tests/" + name + ".doc", R"({"from":"file"})");
    auto document = TestDocumentResource::register_(name, textClass(R"({"from":"class"})"));
    auto bitmap = BitmapResource::register_(name, contentClass("b.svg", WIDE_INK_SVG));
    drain();
    EXPECT_EQ(platform->reads, 0);
    EXPECT_EQ(document->source(), Resource::SOURCE_DEFAULTCLASS);
    EXPECT_EQ(document->jsonObject()->value("from", ""), "class");
    // An SVG class gives a movie, which a bitmap resource does not accept, so its load ends as
    // invalid.
    EXPECT_EQ(bitmap->source(), Resource::SOURCE_INVALID);
}

// The second registration takes over the name, which stays listed once, but does not cancel the
// first load. Both count, and the first resource still gets its own content while lookups by name
// give n = 2.
TEST_F(ResourceLoadingTest, RegisteringAgainKeepsTheFirstLoadCounting) {
    const auto name = uniqueName("again");
    auto first = TestDocumentResource::register_(name, textClass(R"({"n":1})"));
    auto second = TestDocumentResource::register_(name, textClass(R"({"n":2})"));
    EXPECT_EQ(Resource::loadingCount(), 2);
    EXPECT_EQ(TestDocumentResource::resourceNamed(name), second);
    EXPECT_EQ(std::count(TestDocumentResource::registeredNames().begin(),
                         TestDocumentResource::registeredNames().end(), name),
              1);
    Resource::stepLoading();
    EXPECT_EQ(first->source(), Resource::SOURCE_DEFAULTCLASS);
    EXPECT_EQ(TestDocumentResource::documentNamed(name)->value("n", 0), 2);
}

TEST_F(ResourceLoadingTest, MovieWhoseContentNeverArrivesStopsCountingAtItsDeadline) {
    // The movie object is still constructed, but the platform drops the notice that its content
    // has arrived.
    platform->silent = true;
    auto movie = MovieResource::register_(uniqueName("silent-movie"), contentClass("m.svg", WIDE_INK_SVG));
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 1);

    // The clock has not moved since the load started, so this is 1 ms short of the deadline. The
    // next advance reaches it exactly, which is enough to end the load.
    clock->advance(Resource::LOAD_TIMEOUT_MS - 1);
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 1);

    clock->advance(1);
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 0);
    // What arrived so far stays usable.
    EXPECT_NE(movie->movie(), nullptr);
    EXPECT_EQ(movie->source(), Resource::SOURCE_DEFAULTCLASS);
}

TEST_F(ResourceLoadingTest, OverrideReadThatNeverAnswersFallsBackToTheBuiltInContent) {
    Resource::setAllowOverrides(true);
    const auto name = uniqueName("silent-read");
    writeOverride("tests/" + name + ".doc", R"({"from":"file"})");
    platform->silent = true;
    auto document = TestDocumentResource::register_(name, textClass(R"({"from":"class"})"));
    Resource::stepLoading();
    // The platform counts the read before dropping its completion, so 1 shows that the file was
    // asked for.
    EXPECT_EQ(platform->reads, 1);
    EXPECT_EQ(Resource::loadingCount(), 1);

    clock->advance(Resource::LOAD_TIMEOUT_MS);
    // One step both gives up the read and loads the class, since a text class needs no further
    // step.
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 0);
    EXPECT_EQ(document->source(), Resource::SOURCE_DEFAULTCLASS);
    EXPECT_EQ(document->jsonObject()->value("from", ""), "class");
}

// Covers three ways to fail: a constructor that throws, built-in content that does not exist, and
// SVG text that is cut off. Each ends its load within the one step and stops counting, without an
// exception leaving stepLoading.
TEST_F(ResourceLoadingTest, ClassThatFailsToConstructLeavesTheResourceEmpty) {
    auto document = TestDocumentResource::register_(
        uniqueName("throws"),
        ResourceClass("broken", []() -> ResourceObject { throw std::runtime_error("no"); }));
    auto missing =
        MovieResource::register_(uniqueName("missing"), ResourceClass::embedded("no/such/picture.svg"));
    auto broken = MovieResource::register_(uniqueName("broken"), contentClass("bad.svg", "<svg"));
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 0);
    EXPECT_TRUE(document->object().isNone());
    // A failed document still gives an object that can be dereferenced, just an empty one.
    EXPECT_TRUE(document->jsonObject()->empty());
    EXPECT_EQ(missing->movie(), nullptr);
    EXPECT_EQ(broken->movie(), nullptr);
    // Each says why.
    EXPECT_EQ(document->loadFailure(), "broken: no");
    EXPECT_EQ(missing->loadFailure(), "no built-in content no/such/picture.svg");
    EXPECT_TRUE(broken->loadFailure().starts_with("bad.svg: ")) << broken->loadFailure();
}

TEST_F(ResourceLoadingTest, ResourceWithoutClassOrFileStaysNone) {
    auto document = TestDocumentResource::register_(uniqueName("nothing"));
    Resource::stepLoading();
    // SOURCE_NONE is also the source of a resource still queued, so it does not tell whether a
    // load was tried.
    EXPECT_EQ(document->source(), Resource::SOURCE_NONE);
    EXPECT_TRUE(document->jsonObject()->empty());
}

} // namespace
} // namespace resource_test
