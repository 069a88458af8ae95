#pragma once

#include "core/display/ImageCarrier.hpp"
#include "core/memory/IPoolable.hpp"
#include "core/memory/Pool.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::display {

// The pooled animation helpers (Floater, Bouncer, named by Self): pooled by their pooling id, they keep
// their view through pooling, so that each id renders its picture or text once. Each class keeps a
// process-wide list of its instances in progress, joined when they start and left when they are
// released; one without a pooling id is shut down, view included, when released.
template <class Self>
class PooledImageCarrier : public ImageCarrier, public memory::IPoolable {
public:
    // The helper released last under the id, or a new one of that id.
    static std::shared_ptr<Self> acquire(std::optional<std::string_view> poolingId = std::nullopt) {
        return memory::Pool::acquire<Self>(poolingId, poolingId);
    }

    std::optional<std::string_view> poolKey() const override { return _poolingId; }
    std::string description() const override { return _poolingId.value_or(std::string()); }
    const std::optional<std::string>& poolingId() const { return _poolingId; }
    void setPoolingId(std::optional<std::string> poolingId) { _poolingId = std::move(poolingId); }

    // One reset for both bases; the view is kept.
    void reset() override { ImageCarrier::reset(); }
    // Leaves the helpers in progress, then back to its pool, or shut down without a pooling id.
    void release() override {
        const std::shared_ptr<Self> keep = sharedAs<Self>();
        leaveInProgress();
        if (_poolingId) {
            memory::Pool::release(keep);
        } else {
            shutdown();
        }
    }
    // Clears the pooling id and shuts the view down.
    void shutdown() override {
        if (_isShutDown) {
            return;
        }
        const std::shared_ptr<Self> keep = sharedAs<Self>();
        _isShutDown = true;
        _poolingId.reset();
        freeImage();
        ImageCarrier::shutdown();
        // Shut down directly by an owner, it must not keep its class looking busy.
        leaveInProgress();
    }

protected:
    explicit PooledImageCarrier(std::optional<std::string_view> poolingId)
        : _poolingId(poolingId ? std::optional<std::string>(*poolingId) : std::nullopt) {}

    bool isShutDown() const { return _isShutDown; }
    bool resizesOnImageInsert() const override { return true; }

    void joinInProgress() {
        auto& helpers = inProgress();
        const Self* self = static_cast<const Self*>(this);
        if (std::none_of(helpers.begin(), helpers.end(),
                         [self](const auto& helper) { return helper.get() == self; })) {
            helpers.push_back(sharedAs<Self>());
        }
    }
    void leaveInProgress() {
        auto& helpers = inProgress();
        const Self* self = static_cast<const Self*>(this);
        std::erase_if(helpers, [self](const auto& helper) { return helper.get() == self; });
    }

    static bool anyInProgress() { return !inProgress().empty(); }
    static void releaseAllInProgress() {
        const std::vector<std::shared_ptr<Self>> snapshot = inProgress();
        for (const auto& helper : snapshot) {
            helper->release();
        }
    }

private:
    static std::vector<std::shared_ptr<Self>>& inProgress() {
        // Never destroyed: helpers still going at exit must not outlive the display they draw into.
        static auto* helpers = new std::vector<std::shared_ptr<Self>>();
        return *helpers;
    }

    std::optional<std::string> _poolingId;
    bool _isShutDown = false;
};

} // namespace core::display
