#pragma once

#include "runtime/platform/IScreenSaver.hpp"

namespace runtime::platform {

// SDL's screen saver switch. Before SDL's video starts, the choice is kept in SDL's hint, which video
// start-up then applies.
class SdlScreenSaver final : public IScreenSaver {
public:
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
};

} // namespace runtime::platform
