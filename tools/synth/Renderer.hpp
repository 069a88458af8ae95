#pragma once

#include "Recipe.hpp"

#include <vector>

namespace synth {

// Turns a recipe into samples: every note through its instrument, the room, and then either a
// seamless loop (the tail that rings past the end is laid over the start, as it would sound when
// the loop comes round again) or a one-shot trimmed after it falls silent. Peaks are set to the
// recipe's level.
class Renderer {
public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr double MAX_SECONDS = 600;

    static std::vector<float> render(const Recipe& recipe);

private:
    static std::vector<NoteEvent> allNotes(const Recipe& recipe, double& songSeconds);
    static void cutMonophonic(const Recipe& recipe, std::vector<NoteEvent>& notes, double loopSeconds);
    static std::vector<float> foldLoop(const std::vector<float>& mix, std::size_t preRoll,
                                       std::size_t length);
    static std::vector<float> trimOneShot(std::vector<float> mix, std::size_t preRoll, const Recipe& recipe);
    static void removeDc(std::vector<float>& mix);
    static void normalise(std::vector<float>& samples, double peakDb);
};

} // namespace synth
