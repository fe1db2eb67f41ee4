#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

/// The listeners of one event type, seen without that type.
class CallbackVector {
public:
    virtual ~CallbackVector() = default;
    virtual void remove(int token) = 0;
};

/// The listeners of `Event`. Changes made during a delivery wait until the outermost one ends.
template <class Event>
class TransactionCallbackVector final : public CallbackVector {
public:
    using Listener = std::function<void(const Event&)>;

    void add(int token, Listener listener) {
        (_depth > 0 ? _pendingAdds : _entries).push_back({token, std::move(listener)});
    }

    void remove(int token) override {
        if (_depth > 0) return _pendingRemovals.push_back(token);
        // A closure may own the holder of other listeners, so it dies only once the list is whole again.
        std::vector<Entry> before = std::exchange(_entries, {});
        for (Entry& entry : before) {
            if (entry.token != token) _entries.push_back(std::move(entry));
        }
    }

    void deliver(const Event& event) {
        ++_depth;
        const Transaction transaction{*this};
        for (const Entry& entry : _entries) entry.listener(event);
    }

private:
    struct Entry {
        int token;
        Listener listener;
    };

    /// Commits even when a listener throws.
    struct Transaction {
        TransactionCallbackVector& list;
        ~Transaction() { list.commitTransaction(); }
    };

    void commitTransaction() {
        if (--_depth > 0) return;
        for (Entry& entry : std::exchange(_pendingAdds, {})) _entries.push_back(std::move(entry));
        for (int token : std::exchange(_pendingRemovals, {})) remove(token);
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _pendingAdds;
    std::vector<int> _pendingRemovals;
    int _depth = 0;
};

/// Publish and subscribe by event type; any struct is an event. `post` calls the listeners at once,
/// in the order they registered. One added during a delivery is not called by it; one removed during
/// a delivery still is. Most owners listen through a TokenHolder. There is no lock: one thread only.
class EventBus {
public:
    /// The first token of a bus is 1.
    int nextToken() { return ++_counter; }

    template <class Event>
    void listen(int token, std::function<void(const Event&)> listener) {
        std::unique_ptr<CallbackVector>& list = _lists[typeid(Event)];
        if (!list) list = std::make_unique<TransactionCallbackVector<Event>>();
        find<Event>()->add(token, std::move(listener));
    }

    template <class Event>
    void post(const Event& event) {
        if (auto* list = find<Event>()) list->deliver(event);
    }

    template <class Event>
    void unsubscribe(int token) {
        if (auto* list = find<Event>()) list->remove(token);
    }

    void unsubscribeAll(int token) {
        for (auto& [type, list] : _lists) list->remove(token);
    }

private:
    template <class Event>
    TransactionCallbackVector<Event>* find() {
        const auto found = _lists.find(typeid(Event));
        if (found == _lists.end()) return nullptr;
        return static_cast<TransactionCallbackVector<Event>*>(found->second.get());
    }

    int _counter = 0;
    std::map<std::type_index, std::unique_ptr<CallbackVector>> _lists;
};
