#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace synth {

// Renders every recipe under a folder to WAV files under another, several at a time. A recording
// whose recipe, includes and synthesiser are unchanged since its last rendering is left alone, so a
// build redoes only what changed.
class BatchRenderer {
public:
    struct Job {
        std::string recording; // "gui/button/down"
        std::filesystem::path recipe;
        std::filesystem::path output;
    };

    BatchRenderer(std::filesystem::path recipesRoot, std::filesystem::path outputRoot,
                  std::string toolIdentity);

    const std::vector<Job>& jobs() const { return _jobs; }
    // Returns the number of recipes that failed; their errors go to the log.
    int run(unsigned threads, std::ostream& log) const;

    static std::vector<Job> findJobs(const std::filesystem::path& recipesRoot,
                                     const std::filesystem::path& outputRoot);

private:
    // Empty when the job rendered or was up to date; otherwise the error.
    std::string renderIfChanged(const Job& job, bool& rendered) const;

    std::filesystem::path _recipesRoot;
    std::string _toolIdentity;
    std::vector<Job> _jobs;
};

} // namespace synth
