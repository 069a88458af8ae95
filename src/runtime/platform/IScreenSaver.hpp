#pragma once

namespace runtime::platform {

// The desktop's screen saver, which is what keeps a desktop awake or lets it sleep.
class IScreenSaver {
public:
    virtual ~IScreenSaver() = default;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace runtime::platform
