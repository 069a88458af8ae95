/*
 * Checks how a document resource turns text into JSON: the text is parsed on the first read, or on
 * arrival when validation is on, and the result is kept and shared by later reads. Text that
 * cannot be read gives an empty object instead of an error or null. Documents registered with no
 * override address can be read at once; the others need the loading queue drained first, and a
 * read that comes too early fixes the document as empty. The lookup by name adds a promise of its
 * own, that what it finds is an object.
 */
#include "ResourceTestSupport.hpp"

namespace resource_test {
namespace {

using JsonResourceTest = ResourceTest;

// Gives arrays inside one another, 2 * depth characters long: nested(2) is "[[]]".
std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(JsonResourceTest, UnreadableTextReadsAsTheSameEmptyObject) {
    // Covers cut-off and malformed text, bytes that are not UTF-8, text after the end of the
    // document and nesting one level past the limit.
    const std::vector<std::string> texts = {
        "",
        "{",
        "not json",
        "{\"a\":}",
        "[1,2",
        "\xff\xfe{}",
        "{\"a\":\"\xc3\x28\"}",
        "{} trailing",
        nested(JsonResource::MAX_DEPTH + 1),
        // Documents that read as false carry nothing.
        "null",
        "false",
        "0",
        "\"\"",
    };
    for (const auto& text : texts) {
        auto document = TestDocumentResource::register_(uniqueName("bad"), textClass(text),
                                                        std::string(Resource::NO_OVERRIDE_URL));
        const auto first = document->jsonObject();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->is_object() && first->empty()) << text;
        // The same pointer comes back, so the empty result is kept rather than made anew on each
        // read.
        EXPECT_EQ(document->jsonObject(), first) << text;
        EXPECT_TRUE(document->jsonObject()->empty()) << text;
    }
}

TEST_F(JsonResourceTest, ReadableTextKeepsItsShapeAndKeyOrder) {
    auto document =
        TestDocumentResource::register_(uniqueName("good"), textClass(R"({"b":1,"a":[true,2],"---":null})"),
                                        std::string(Resource::NO_OVERRIDE_URL));
    const auto json = document->jsonObject();
    ASSERT_EQ(json->size(), 3u);
    // The ordered JSON type keeps "b" ahead of "a" as written; the library's default type would
    // sort the keys.
    EXPECT_EQ(json->begin().key(), "b");
    EXPECT_EQ((*json)["a"][1], 2);
    // The count of 3 leaves out the zero byte that ends the literal, which would otherwise count
    // as trailing text.
    EXPECT_EQ(TestDocumentResource::parseDocument(std::as_bytes(std::span("[1]", 3))),
              nlohmann::ordered_json({1}));
    // Fifty levels take 100 characters. The temporary string lives until the end of the full
    // expression, so the span stays valid while it is parsed.
    EXPECT_EQ(TestDocumentResource::parseDocument(std::as_bytes(std::span(nested(50).data(), 100))).dump(),
              nested(50));
}

TEST_F(JsonResourceTest, ReadBeforeTheTextArrivesStaysEmpty) {
    auto document = TestDocumentResource::register_(uniqueName("early"), textClass(R"({"late":true})"));
    const auto early = document->jsonObject();
    EXPECT_TRUE(early->empty());
    drain();
    // The early read has already settled the document, and the text that arrives later does not
    // replace it. Readers therefore have to wait until loading is done.
    EXPECT_EQ(document->jsonObject(), early);
    EXPECT_TRUE(document->jsonObject()->empty());
}

TEST_F(JsonResourceTest, TextIsParsedOnArrivalOnlyWhenValidating) {
    auto lazy = TestDocumentResource::register_(uniqueName("lazy"), textClass(R"({"n":1})"));
    drain();
    // The switch is static and not tied to one document, so it is on only while the second
    // document loads.
    JsonResource::setValidateJsonOnLoad(true);
    auto eager = TestDocumentResource::register_(uniqueName("eager"), textClass(R"({"n":2})"));
    drain();
    JsonResource::setValidateJsonOnLoad(false);

    // Parsing drops the text it came from.
    EXPECT_FALSE(lazy->object().isNone());
    EXPECT_TRUE(eager->object().isNone());
    EXPECT_EQ(lazy->jsonObject()->value("n", 0), 1);
    EXPECT_EQ(eager->jsonObject()->value("n", 0), 2);
    // The read two lines up parsed the lazy document and so dropped its text too.
    EXPECT_TRUE(lazy->object().isNone());
}

TEST_F(JsonResourceTest, DisposeDropsTheDocumentUntilItLoadsAgain) {
    auto document = TestDocumentResource::register_(uniqueName("dispose"), textClass(R"({"n":1})"),
                                                    std::string(Resource::NO_OVERRIDE_URL));
    const auto before = document->jsonObject();
    EXPECT_EQ(before->value("n", 0), 1);
    document->dispose();
    EXPECT_TRUE(document->object().isNone());
    document->loadFromDefaultClass();
    // The old document is still held by before, so a different pointer proves that the text was
    // parsed again.
    EXPECT_NE(document->jsonObject(), before);
    EXPECT_EQ(document->jsonObject()->value("n", 0), 1);
}

TEST_F(JsonResourceTest, RegistryLooksDocumentsUpByName) {
    const auto name = uniqueName("registry");
    EXPECT_EQ(TestDocumentResource::documentNamed(name), nullptr);
    EXPECT_FALSE(TestDocumentResource::isRegistered(name));

    TestDocumentResource::register_(name, textClass(R"({"n":1})"), std::string(Resource::NO_OVERRIDE_URL));
    // Registering a name again replaces the resource: lookups from here on give the second one,
    // with n equal to 2.
    auto replacement = TestDocumentResource::register_(name, textClass(R"({"n":2})"),
                                                       std::string(Resource::NO_OVERRIDE_URL));
    EXPECT_TRUE(TestDocumentResource::isRegistered(name));
    EXPECT_EQ(TestDocumentResource::resourceNamed(name), replacement);
    EXPECT_EQ(TestDocumentResource::documentNamed(name)->value("n", 0), 2);
    EXPECT_EQ(TestDocumentResource::registeredNames().back(), name);
    EXPECT_EQ(replacement->loadingId(), "TestDocumentResource:" + name);
    EXPECT_EQ(replacement->defaultOverrideUrl(), "tests/" + name + ".doc");
}

// A text file that can be read counts as loaded whatever it says, so the built-in {"from":"class"}
// must not show through. A picture file that cannot be decoded is treated differently and falls
// back.
TEST_F(JsonResourceTest, OverrideThatIsNoJsonReadsAsEmpty) {
    Resource::setAllowOverrides(true);
    const auto name = uniqueName("bad-file");
    writeOverride("tests/" + name + ".doc", "{ not json");
    auto document = TestDocumentResource::register_(name, textClass(R"({"from":"class"})"));
    drain();
    // The file was read, so it is what the document is: unreadable, hence empty.
    EXPECT_EQ(document->source(), Resource::SOURCE_OVERRIDEURL);
    EXPECT_TRUE(document->jsonObject()->empty());
}

// Readers of the registries need objects; a document of another shape reads as an empty one, and no
// reader can change the copy that everyone shares.
TEST_F(JsonResourceTest, ReadersThatNeedAnObjectGetAnEmptyOneAndTheSharedDocumentIsReadOnly) {
    // Fails the build, not just the test, if documents are ever handed out writable.
    static_assert(std::is_const_v<JsonDocument::element_type>, "documents are handed out read-only");
    for (const std::string text : {"[1, 2, 3]", "12", "\"a text\"", "true"}) {
        const auto name = uniqueName("shape");
        auto document =
            TestDocumentResource::register_(name, textClass(text), std::string(Resource::NO_OVERRIDE_URL));
        // The resource itself keeps the document's real shape; only the lookup by name below swaps
        // it for an empty object.
        EXPECT_EQ(*document->jsonObject(), nlohmann::ordered_json::parse(text)) << text;
        const auto object = TestDocumentResource::documentNamed(name);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->is_object() && object->empty()) << text;
        // The library's value() throws on anything but an object, so a reader with a default in
        // hand relies on that swap.
        EXPECT_EQ(object->value("n", 5), 5) << text;
    }
    const auto name = uniqueName("shared");
    TestDocumentResource::register_(name, textClass(R"({"n": 1})"), std::string(Resource::NO_OVERRIDE_URL));
    const auto first = TestDocumentResource::documentNamed(name);
    EXPECT_EQ(first->find("missing"), first->end());
    EXPECT_EQ(*TestDocumentResource::documentNamed(name), nlohmann::ordered_json::parse(R"({"n": 1})"));
}

} // namespace
} // namespace resource_test
