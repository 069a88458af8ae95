/*
 * Checks how patterns, sections and songs unfold into timed notes. Recipe text goes through the
 * real parser, then the sequencer, and the notes are sorted by time so that tests can address them
 * by index. At tempo 120 a bar lasts 2 seconds, from which the expected times follow.
 */
#include "Sequencer.hpp"

#include "RecipeParser.hpp"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace synth {
namespace {

const char* LEAD = "instrument lead\n  layer sine\nend\n";

Recipe parse(const std::string& body) {
    return RecipeParser(".").parseText(std::string(LEAD) + body, "test.sound", "test");
}

std::vector<NoteEvent> sortedNotes(const Recipe& recipe) {
    std::vector<NoteEvent> notes = Sequencer::expand(recipe).notes;
    // Notes with equal times may land in either order, so for chords compare only what the notes
    // share.
    std::sort(notes.begin(), notes.end(),
              [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
    return notes;
}

TEST(SequencerTest, HoldsLengthenNotesAndGateShortensThem) {
    // Four steps to a bar make 0.5 s each. C4 and its two holds span three steps, 1.5 s, which the
    // gate cuts to 1.35 s; E4 starts at the fourth step.
    Recipe recipe = parse("tempo 120\npattern p steps=4\n  lead gate=0.9 C4 - - E4\nend\nsong p\n");
    std::vector<NoteEvent> notes = sortedNotes(recipe);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[0].time, 0);
    EXPECT_NEAR(notes[0].duration, 3 * 0.5 * 0.9, 1e-12);
    EXPECT_DOUBLE_EQ(notes[1].time, 1.5);
    EXPECT_NEAR(notes[1].duration, 0.45, 1e-12);
}

TEST(SequencerTest, SwingDelaysOffBeatsOfEvenGridsOnly) {
    struct Case {
        int steps;
        double secondNote; // where the second step falls at 120 beats a minute
    };
    // Eighths are 0.25 s apart; swing 0.6 delays the off-beat by a fifth of a step. Quarters and
    // triplets stay straight.
    for (Case c : {Case{8, 0.25 + 0.05}, Case{4, 0.5}, Case{12, 2.0 / 12}, Case{16, 0.125 + 0.025}}) {
        // With 8 steps a pair lasts 0.5 s, and the off-beat falls at 0.6 of it, 0.3 s. With 16 the
        // pair is 0.25 s, giving 0.15 s.
        SCOPED_TRACE(c.steps);
        Recipe recipe = parse("tempo 120\nswing 0.6\npattern p steps=" + std::to_string(c.steps) +
                              "\n  lead C4 C4\nend\nsong p\n");
        std::vector<NoteEvent> notes = sortedNotes(recipe);
        ASSERT_GE(notes.size(), 2u);
        EXPECT_NEAR(notes[1].time, c.secondNote, 1e-9);
    }
}

TEST(SequencerTest, SectionsRepeatShortPatternsAndSongsRepeatSections) {
    Recipe recipe = parse("tempo 120\n"
                          "pattern one bars=1 steps=4\n  lead C4 . . .\nend\n"
                          "pattern two bars=2 steps=4\n  lead . E4 . . | . . . .\nend\n"
                          "section both one two\nsong both*2\n");
    Sequencer::Result song = Sequencer::expand(recipe);
    // The section is as long as its longer pattern, two bars or 4 s, and is played twice.
    EXPECT_DOUBLE_EQ(song.seconds, 8);
    std::vector<NoteEvent> notes = sortedNotes(recipe);
    ASSERT_EQ(notes.size(), 6u); // C4 in each of four bars, E4 once per section
    EXPECT_DOUBLE_EQ(notes[0].time, 0);
    EXPECT_DOUBLE_EQ(notes[1].time, 0.5);
    EXPECT_DOUBLE_EQ(notes[2].time, 2);
    EXPECT_DOUBLE_EQ(notes[3].time, 4);
}

TEST(SequencerTest, GroupsRepeatAndChordsStrikeTogether) {
    // Four rounds of a two-note chord give 8 notes. A round takes two steps of 0.25 s, so the
    // second chord starts at 0.5 s.
    Recipe recipe = parse("tempo 120\npattern p steps=8\n  lead ( C4+E4 . )*4\nend\nsong p\n");
    std::vector<NoteEvent> notes = sortedNotes(recipe);
    ASSERT_EQ(notes.size(), 8u);
    EXPECT_DOUBLE_EQ(notes[0].time, notes[1].time);
    EXPECT_DOUBLE_EQ(notes[2].time, 0.5);
}

TEST(SequencerTest, HumanisingIsTheSameEveryTime) {
    const std::string text = "tempo 120\nhumanize 10 0.2\npattern p steps=8\n  lead ( C4 )*8\nend\nsong p\n";
    std::vector<NoteEvent> first = sortedNotes(parse(text));
    std::vector<NoteEvent> second = sortedNotes(parse(text));
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_DOUBLE_EQ(first[i].time, second[i].time);
        EXPECT_DOUBLE_EQ(first[i].velocity, second[i].velocity);
        // Shifts stay within about 10 ms, far less than the 0.25 s step, so sorting keeps note i
        // at step i.
        EXPECT_LE(std::abs(first[i].time - 0.25 * static_cast<double>(i)), 0.0101);
    }
}

} // namespace
} // namespace synth
