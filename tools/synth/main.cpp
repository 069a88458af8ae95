// synth: renders the game's sound recipes (content/sounds/*.sound) to WAV files.
#include "AudioPlayer.hpp"
#include "BatchRenderer.hpp"
#include "ContentHash.hpp"
#include "Manifest.hpp"
#include "RecipeParser.hpp"
#include "Renderer.hpp"
#include "SoundStats.hpp"
#include "WavFile.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace synth;

namespace {

constexpr const char* USAGE = R"(usage:
  synth render NAME OUT.wav    render one sound: a sound name ("gui/button/down"), a recording or a .sound file
  synth play NAME              render one sound and play it (paplay, pw-play or aplay)
  synth stats FILE.wav...      peak, loudness, length and loop seam of rendered files
  synth check                  read every recipe and compare them with the manifest
  synth render-all --out DIR [--jobs N] [--stamp FILE]
                               render every recipe that changed (the build runs this)
options: --recipes DIR (default the source tree's content/sounds), --manifest FILE
)";

// The paths default to places fixed at build time. An empty out or stamp means not given, and 0
// jobs lets renderAll choose the number of threads.
struct Options {
    std::vector<std::string> arguments;
    fs::path recipes = SYNTH_RECIPES_DIR;
    fs::path manifest = SYNTH_MANIFEST;
    fs::path out;
    fs::path stamp;
    unsigned jobs = 0;
};

// Returns 2 for a mistake on the command line, which keeps it apart from the 1 that failed work
// returns.
int usage(const std::string& problem) {
    std::cerr << "synth: " << problem << "\n" << USAGE;
    return 2;
}

// Starts at 2 because argv[1] is the command. Options and plain arguments may be mixed in any
// order, and a repeated option keeps its last value. Whenever this returns nothing, problem holds
// the message for usage.
std::optional<Options> parseOptions(int argc, char** argv, std::string& problem) {
    Options options;
    for (int i = 2; i < argc; ++i) {
        std::string argument = argv[i];
        // Advances i itself, so the loop doesn't read the value again as an argument. The value is
        // taken as it stands, even when it begins with two dashes.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                problem = argument + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (argument == "--recipes" || argument == "--manifest" || argument == "--out" ||
            argument == "--stamp" || argument == "--jobs") {
            std::optional<std::string> given = value();
            if (!given) {
                return std::nullopt;
            }
            if (argument == "--recipes") {
                options.recipes = *given;
            } else if (argument == "--manifest") {
                options.manifest = *given;
            } else if (argument == "--out") {
                options.out = *given;
            } else if (argument == "--stamp") {
                options.stamp = *given;
            } else {
                try {
                    // stoul throws both for text that doesn't begin with a number and for one out
                    // of range; both end in the same message.
                    options.jobs = static_cast<unsigned>(std::stoul(*given));
                } catch (const std::exception&) {
                    problem = "--jobs needs a number";
                    return std::nullopt;
                }
            }
        } else if (argument.starts_with("--")) {
            problem = "unknown option " + argument;
            return std::nullopt;
        } else {
            options.arguments.push_back(argument);
        }
    }
    return options;
}

// Hashes the running executable through Linux's /proc, so a rebuilt tool with different bytes gets
// a different identity. renderAll hands it to BatchRenderer.
std::string toolIdentity() {
    ContentHash hash;
    hash.addFile("/proc/self/exe");
    return hash.hex();
}

// A sound name from the manifest, a recording name, or a path to a recipe.
std::optional<fs::path> findRecipe(const Options& options, const std::string& name, std::string& recording) {
    // An existing recipe file wins over the manifest, and its recording name is the bare file
    // name: sounds/door.sound gives door. A .sound name that doesn't exist falls through and is
    // looked up like any other.
    if (name.ends_with(".sound") && fs::exists(name)) {
        recording = fs::path(name).stem().string();
        return fs::path(name);
    }
    // Without a manifest, or without an entry in it, the name itself is taken as the recording.
    recording = name;
    if (fs::exists(options.manifest)) {
        if (std::optional<Manifest::Entry> entry = Manifest::load(options.manifest).find(name)) {
            recording = entry->recording;
        }
    }
    // Such a name could lead out of the recipes directory. The test comes after the manifest
    // lookup, so it covers recordings named there too.
    if (recording.find("..") != std::string::npos) {
        return std::nullopt;
    }
    fs::path recipe = options.recipes / (recording + ".sound");
    if (!fs::exists(recipe)) {
        return std::nullopt;
    }
    return recipe;
}

// Finds, parses, renders and writes one sound. An unknown name is reported here with status 1;
// errors in the later steps are thrown on to main.
int renderOne(const Options& options, const std::string& name, const fs::path& out) {
    std::string recording;
    std::optional<fs::path> recipe = findRecipe(options, name, recording);
    if (!recipe) {
        std::cerr << "synth: no sound named '" << name << "' (looked in " << options.recipes.string()
                  << ")\n";
        return 1;
    }
    RecipeParser parser(options.recipes);
    Recipe parsed = parser.parseFile(*recipe, recording);
    // The rate written to the file has to be the one Renderer works at, or the sound would play at
    // the wrong pitch and speed.
    WavFile::write(out, WavFile::quantise(Renderer::render(parsed)), Renderer::SAMPLE_RATE);
    return 0;
}

int play(const Options& options, const std::string& name) {
    // Looked up first, so that nothing is rendered when there is no way to play it.
    std::optional<fs::path> player = AudioPlayer::findPlayer();
    if (!player) {
        std::cerr << "synth: no player found (paplay, pw-play or aplay); use 'synth render NAME out.wav'\n";
        return 1;
    }
    // The process id keeps two runs at the same time from sharing a file.
    fs::path file = fs::temp_directory_path() / ("synth-" + std::to_string(::getpid()) + ".wav");
    int status = renderOne(options, name, file);
    if (status == 0) {
        // Whatever non-zero status the player gives is reported as 1.
        status = AudioPlayer::play(*player, file) == 0 ? 0 : 1;
    }
    std::error_code ignored;
    // The error_code form doesn't throw, so a failed removal leaves the status alone. When
    // renderOne found no sound, there is simply no file to remove.
    fs::remove(file, ignored);
    return status;
}

// Prints one row per file, in the order given. A file that can't be read throws and ends the table
// after the rows already printed.
int stats(const Options& options) {
    std::printf("%-52s %7s %7s %7s %8s %8s %7s\n", "file", "seconds", "peak", "rms", "loudest", "edge",
                "seam");
    for (const std::string& file : options.arguments) {
        WavFile::Audio audio = WavFile::read(file);
        SoundStats s = SoundStats::measure(audio.samples, audio.sampleRate);
        // The column widths must match the header above. The edge column shows the louder of the
        // first and last sample, so one noisy end is enough to show up.
        std::printf("%-52s %7.2f %7.2f %7.1f %8.1f %8.1f %7.2f\n", file.c_str(), s.seconds, s.peakDb, s.rmsDb,
                    s.loudestDb, std::max(s.firstDb, s.lastDb), s.seamRatio);
    }
    return 0;
}

// Compares recipes and manifest in both directions and counts the problems instead of stopping at
// the first. The status is 0 only when the count is zero.
int check(const Options& options) {
    int problems = 0;
    Manifest manifest = Manifest::load(options.manifest);
    std::vector<BatchRenderer::Job> jobs = BatchRenderer::findJobs(options.recipes, "");
    for (const BatchRenderer::Job& job : jobs) {
        // Caught for each recipe, so one broken file doesn't hide the others. The same recipe can
        // count a second time below if no entry uses it.
        try {
            RecipeParser(options.recipes).parseFile(job.recipe, job.recording);
        } catch (const std::exception& error) {
            std::cerr << error.what() << "\n";
            ++problems;
        }
        bool named = false;
        for (const Manifest::Entry& entry : manifest.entries()) {
            named = named || entry.recording == job.recording;
        }
        if (!named) {
            std::cerr << job.recipe.string() << ": no manifest entry plays this recording\n";
            ++problems;
        }
    }
    // The other direction: an entry whose recording has no recipe. Several names may share a
    // recording, and each of them is reported with its own line in the manifest.
    for (const Manifest::Entry& entry : manifest.entries()) {
        bool found = false;
        for (const BatchRenderer::Job& job : jobs) {
            found = found || job.recording == entry.recording;
        }
        if (!found) {
            std::cerr << options.manifest.string() << ":" << entry.line << ": no recipe for '"
                      << entry.recording << "'\n";
            ++problems;
        }
    }
    std::cout << "synth: " << jobs.size() << " recipes, " << manifest.entries().size() << " names, "
              << problems << " problems\n";
    return problems == 0 ? 0 : 1;
}

int renderAll(const Options& options) {
    if (options.out.empty()) {
        return usage("render-all needs --out DIR");
    }
    unsigned threads = options.jobs;
    if (threads == 0) {
        // hardware_concurrency may return 0 when the count is unknown, and the lower bound turns
        // that into 1. 12 hardware threads give 6 and 32 give 8; a number given with --jobs is not
        // limited here.
        threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
    }
    BatchRenderer batch(options.recipes, options.out, toolIdentity());
    // A failed run returns before the stamp is written, so a new stamp stands for a run that
    // succeeded.
    if (batch.run(threads, std::cout) != 0) {
        return 1;
    }
    if (!options.stamp.empty()) {
        // The temporary stream is closed at the end of this statement, so the stamp is written out
        // before the function returns.
        std::ofstream(options.stamp, std::ios::trunc) << batch.jobs().size() << " sounds\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage("no command given");
    }
    std::string command = argv[1];
    std::string problem;
    // Options are parsed before the command is looked at, so a bad option is reported even when
    // the command is unknown too.
    std::optional<Options> options = parseOptions(argc, argv, problem);
    if (!options) {
        return usage(problem);
    }
    try {
        // The number of arguments is part of each match. A known command with too many or too few
        // falls through to the usage message at the end.
        if (command == "render" && options->arguments.size() == 2) {
            return renderOne(*options, options->arguments[0], options->arguments[1]);
        }
        if (command == "play" && options->arguments.size() == 1) {
            return play(*options, options->arguments[0]);
        }
        if (command == "stats" && !options->arguments.empty()) {
            return stats(*options);
        }
        if (command == "check" && options->arguments.empty()) {
            return check(*options);
        }
        if (command == "render-all" && options->arguments.empty()) {
            return renderAll(*options);
        }
    } catch (const std::exception& error) {
        // Parsing, rendering and file errors end up here and become one line and status 1, without
        // the usage text.
        std::cerr << "synth: " << error.what() << "\n";
        return 1;
    }
    return usage("unknown command or wrong arguments: " + command);
}
