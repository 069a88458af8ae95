/*
 * Keeps the program's options in one function-local static, which holds the defaults until
 * setCurrent replaces it whole.
 */
#include "runtime/app/LaunchOptions.hpp"

namespace runtime::app {

namespace {

LaunchOptions& running() {
    static LaunchOptions options;
    return options;
}

} // namespace

const LaunchOptions& LaunchOptions::current() {
    return running();
}

void LaunchOptions::setCurrent(LaunchOptions options) {
    running() = std::move(options);
}

} // namespace runtime::app
