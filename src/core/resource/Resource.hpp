#pragma once

#include "core/resource/LoadingQueue.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourceObject.hpp"
#include "runtime/memory/Object.hpp"

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core::resource {

// One named item of content of one kind. It knows its built-in content (its default class) and an
// optional override address from which a development build reads a replacement file. Creating a
// resource either loads it at once ("null://") or queues it; stepLoading starts queued loads.
//
// Resources are made only through runtime::memory::create (the kinds' register_ functions call it),
// so that a load starting during creation runs with the most derived kind's behaviour. A kind
// declares `friend class runtime::memory::Construction;` to let it reach its protected constructor.
class Resource : public runtime::memory::Object {
public:
    static constexpr std::string_view NO_OVERRIDE_URL = "null://";
    static constexpr std::string_view SOURCE_NONE = "none";
    static constexpr std::string_view SOURCE_DEFAULTCLASS = "defaultClass";
    static constexpr std::string_view SOURCE_OVERRIDEURL = "overrideUrl";
    static constexpr std::string_view SOURCE_INVALID = "invalid";

    // A load still in flight after this long (a file read, a decode, a movie waiting for its
    // content) is ended with its fallback, so that loading never hangs on content that never answers.
    static constexpr double LOAD_TIMEOUT_MS = 10000;

    static constexpr int NO_LIMIT = std::numeric_limits<int>::max();

    ~Resource() override = default;

    // Settings the root copies from its configuration at start.
    // Override files are read for every resource (development builds); otherwise only for resources
    // that require one.
    static bool allowOverrides() { return _allowOverrides; }
    static void setAllowOverrides(bool allow) { _allowOverrides = allow; }
    // The folder under the user's documents folder that holds override files.
    static const std::string& localDocumentsSubdirectory() { return _localDocumentsSubdirectory; }
    static void setLocalDocumentsSubdirectory(std::string folder);

    // Resources still queued plus loads in flight.
    static int loadingCount();
    // Delivers the platform's completed work, ends overdue loads, then starts queued loads while the
    // queue is not empty, fewer than maxInFlight loads are in flight and no more than budgetMs have
    // passed since the call began; the tests are made before each start, so the first start happens
    // whatever the budget.
    static void stepLoading(int budgetMs = NO_LIMIT, int maxInFlight = NO_LIMIT);

    const std::string& name() const { return _name; }
    // One of the SOURCE_ values.
    std::string_view source() const { return _source; }
    // The content as last set; readable from the moment it is set.
    const ResourceObject& object() const { return _object; }
    virtual void setObject(ResourceObject object);

    // Drops the content (each kind also what it took out of it).
    virtual void dispose();
    // Sets the object to a new instance of the default class; a class that fails to construct leaves
    // the object as it was, and loadFailure says why.
    void loadFromDefaultClass();
    // Why the last construction of the default class failed; empty when it did not.
    const std::string& loadFailure() const { return _loadFailure; }

    // The class name that loading ids begin with.
    virtual std::string kindName() const { return "Resource"; }
    // Kind name, ":" and name: the same name in two kinds gives two ids.
    std::string loadingId() const { return kindName() + ":" + _name; }

    // The address to read: none when overrides are neither allowed nor required or when the address
    // is "null://"; the default address when none was given.
    virtual std::optional<std::string> overrideUrl() const;
    virtual std::string defaultOverrideUrl() const;

protected:
    Resource(std::string name, ResourceClass defaultClass = {},
             std::optional<std::string> overrideUrl = std::nullopt, bool overrideRequired = false);

    // A kind answering true loads during creation like a "null://" resource.
    virtual bool forceImmediateLoad() const { return false; }
    // Whether setObject would refuse content of that kind; such a default class is not constructed.
    virtual bool refusesContent(ResourceClass::Content) const { return false; }
    virtual std::string defaultOverrideUrlFolder() const { return ""; }
    virtual std::string defaultOverrideUrlExtension() const { return ""; }

    virtual void loadFromOverrideUrl(const std::string& address);
    // Ends the read and loads from the default class.
    virtual void loadFromOverrideUrl_failHandler();
    virtual void createUrlLoader(const std::filesystem::path& file);
    virtual void destroyUrlLoader();
    virtual void urlLoader_completeHandler(ByteArrayPtr bytes);

    void setSource(std::string_view source) { _source = source; }
    void dropObject() { _object = ResourceObject(); }
    const ResourceClass& defaultClass() const { return _defaultClass; }

    // Puts a load of this resource in flight; `onTimeout` runs when it has not left within timeoutMs.
    LoadingQueue::Ticket enterInFlight(std::function<void()> onTimeout, double timeoutMs = LOAD_TIMEOUT_MS);
    // Ends it and clears the ticket; nothing happens for a ticket of 0.
    static void leaveInFlight(LoadingQueue::Ticket& ticket);

    // Queues the resource, or loads it now when its address is "null://" or the kind forces it.
    void initialize() override;

private:
    void startLoading();

    static inline bool _allowOverrides = false;
    static inline std::string _localDocumentsSubdirectory = ".";

    std::string _name;
    ResourceClass _defaultClass;
    std::optional<std::string> _overrideUrl;
    bool _overrideRequired;
    std::string_view _source = SOURCE_NONE;
    ResourceObject _object;
    std::string _loadFailure;
    // The file read in progress; 0 when there is none.
    LoadingQueue::Ticket _readTicket = 0;
};

} // namespace core::resource
