#pragma once

#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourceObject.hpp"
#include "modules/match3/Match3LevelDef.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "runtime/memory/Object.hpp"

#include <memory>
#include <string>

namespace modules::match3::testing {

// Registers a level document under a new id (levels are process-wide) and answers the id. The text
// is built in, so it loads at once.
inline std::string registerLevel(const std::string& text) {
    static int serial = 0;
    const std::string id = "test/level-" + std::to_string(++serial);
    Match3LevelResource::register_(
        id,
        core::resource::ResourceClass("level text",
                                      [text] {
                                          const auto* begin = reinterpret_cast<const std::byte*>(text.data());
                                          return core::resource::ResourceObject(
                                              std::make_shared<const core::resource::ByteArray>(
                                                  begin, begin + text.size()));
                                      }),
        std::string(core::resource::Resource::NO_OVERRIDE_URL));
    return id;
}

inline Match3LevelDefPtr levelOf(const std::string& text) {
    return runtime::memory::create<Match3LevelDef>(registerLevel(text));
}

} // namespace modules::match3::testing
