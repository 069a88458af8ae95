#include "assets/ContentCatalogue.hpp"

#include "assets/HFAssets.hpp"

namespace assets {

namespace {

constexpr ContentCatalogue::Registrar REGISTRARS[] = {
    {"HFAssets", &HFAssets::registerAll},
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
