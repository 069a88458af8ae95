/*
 * Finds the recipes once at construction, then renders them on a pool of threads that draw jobs
 * from a shared counter. Each job parses its recipe, hashes the tool identity and the files the
 * parser read, and compares that with a key file stored beside the WAV. Errors become text per
 * job, so one broken recipe doesn't stop the others.
 */
#include "BatchRenderer.hpp"

#include "ContentHash.hpp"
#include "RecipeParser.hpp"
#include "Renderer.hpp"
#include "WavFile.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace synth {

namespace {
constexpr const char* RECIPE_EXTENSION = ".sound";

// A file that can't be opened reads as empty, which never equals a 16-digit hash, so a missing key
// forces a rendering.
std::string readSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in) {
        content << in.rdbuf();
    }
    return content.str();
}
} // namespace

// The jobs are built from the member, since the parameter has been moved from by then;
// _recipesRoot must stay declared before _jobs.
BatchRenderer::BatchRenderer(std::filesystem::path recipesRoot, std::filesystem::path outputRoot,
                             std::string toolIdentity)
    : _recipesRoot(std::move(recipesRoot))
    , _toolIdentity(std::move(toolIdentity))
    , _jobs(findJobs(_recipesRoot, outputRoot)) {}

std::vector<BatchRenderer::Job> BatchRenderer::findJobs(const std::filesystem::path& recipesRoot,
                                                        const std::filesystem::path& outputRoot) {
    std::vector<Job> jobs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(recipesRoot)) {
        if (!entry.is_regular_file() || entry.path().extension() != RECIPE_EXTENSION) {
            continue;
        }
        std::filesystem::path relative = entry.path().lexically_relative(recipesRoot);
        relative.replace_extension();
        Job job{relative.generic_string(), entry.path(), outputRoot / relative};
        // Appended, not replaced, so dots in a name survive: "hit.v2.sound" gives "hit.v2.wav".
        job.output += ".wav";
        jobs.push_back(std::move(job));
    }
    // Directory iteration has no fixed order; sorting makes the job list repeatable.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.recording < b.recording; });
    return jobs;
}

std::string BatchRenderer::renderIfChanged(const Job& job, bool& rendered) const {
    rendered = false;
    try {
        // Parsing comes before the check because the hash needs the list of files it read. A
        // parser per job keeps threads from sharing that list.
        RecipeParser parser(_recipesRoot);
        Recipe recipe = parser.parseFile(job.recipe, job.recording);
        ContentHash hash;
        hash.add(_toolIdentity);
        for (const std::filesystem::path& file : parser.filesRead()) {
            hash.addFile(file);
        }
        std::filesystem::path keyFile = job.output;
        keyFile += ".key";
        if (std::filesystem::exists(job.output) && readSmallFile(keyFile) == hash.hex()) {
            return {};
        }
        WavFile::write(job.output, WavFile::quantise(Renderer::render(recipe)), Renderer::SAMPLE_RATE);
        // Written last, so a rendering that throws never gets a new key.
        std::ofstream(keyFile, std::ios::binary | std::ios::trunc) << hash.hex();
        rendered = true;
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

int BatchRenderer::run(unsigned threads, std::ostream& log) const {
    // Longest recipes (the music) first, so no thread is left with a long job at the end.
    std::vector<const Job*> order;
    for (const Job& job : _jobs) {
        order.push_back(&job);
    }
    std::stable_sort(order.begin(), order.end(), [](const Job* a, const Job* b) {
        return std::filesystem::file_size(a->recipe) > std::filesystem::file_size(b->recipe);
    });

    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::atomic<int> renderedCount{0};
    std::mutex logLock;
    auto worker = [&] {
        // The atomic increment hands each index to one worker; a worker stops once it draws one
        // past the list.
        for (std::size_t i = next++; i < order.size(); i = next++) {
            bool rendered = false;
            std::string error = renderIfChanged(*order[i], rendered);
            if (!error.empty()) {
                std::lock_guard<std::mutex> guard(logLock);
                log << "synth: " << order[i]->recording << ": " << error << "\n";
                ++failures;
            } else if (rendered) {
                ++renderedCount;
            }
        }
    };
    std::vector<std::thread> pool;
    // A count of 0 still gets one worker.
    for (unsigned t = 0; t < std::max(1u, threads); ++t) {
        pool.emplace_back(worker);
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    // Read after the joins, so the counts are final: 10 jobs with 3 rendered and 1 failed leave 6
    // up to date.
    log << "synth: " << renderedCount << " of " << _jobs.size() << " sounds rendered, "
        << _jobs.size() - static_cast<std::size_t>(renderedCount) - static_cast<std::size_t>(failures.load())
        << " up to date";
    if (failures > 0) {
        log << ", " << failures << " failed";
    }
    log << "\n";
    return failures;
}

} // namespace synth
