/*
 * Runs the registrars in list order first, so the loading count read afterwards includes what they
 * queued.
 */
#include "views/LoadingDetour.hpp"

#include "core/resource/Resource.hpp"

namespace views {

bool LoadingDetour::contentLoaded(std::initializer_list<Registrar> registrars) {
    for (const Registrar registrar : registrars) {
        registrar();
    }
    return core::resource::Resource::loadingCount() <= 0;
}

} // namespace views
