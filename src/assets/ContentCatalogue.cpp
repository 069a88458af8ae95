#include "assets/ContentCatalogue.hpp"

#include "assets/HFAssets.hpp"
#include "assets/HFCutsceneAssets.hpp"
#include "assets/HFMatch3Assets.hpp"
#include "assets/HFStoryAssets.hpp"

namespace assets {

namespace {

// The cutscene catalogue comes before the match-3 one, whose scenes stage its elements, as on every
// road to a level.
constexpr ContentCatalogue::Registrar REGISTRARS[] = {
    {"HFAssets", &HFAssets::registerAll},
    {"HFStoryAssets", &HFStoryAssets::registerAll},
    {"HFCutsceneAssets", &HFCutsceneAssets::registerAll},
    {"HFMatch3Assets", &HFMatch3Assets::registerAll},
};

} // namespace

std::span<const ContentCatalogue::Registrar> ContentCatalogue::registrars() {
    return REGISTRARS;
}

void ContentCatalogue::registerAll() {
    for (const Registrar& registrar : REGISTRARS) {
        registrar.registerAll();
    }
}

} // namespace assets
