#pragma once

#include <string>
#include <vector>

namespace runtime::svg {

// While alive, collects the messages that one GLib log domain (a C library such as librsvg) would
// otherwise print to standard error, so that they become warnings of whatever was being done.
class GLibWarningCapture {
public:
    explicit GLibWarningCapture(const char* domain);
    ~GLibWarningCapture();
    GLibWarningCapture(const GLibWarningCapture&) = delete;
    GLibWarningCapture& operator=(const GLibWarningCapture&) = delete;

    const std::vector<std::string>& messages() const { return _messages; }

private:
    static void collect(const char* domain, int level, const char* message, void* self);

    std::string _domain;
    unsigned _handlerId = 0;
    std::vector<std::string> _messages;
};

} // namespace runtime::svg
