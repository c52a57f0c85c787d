#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

// Base of every hook so that a game teardown can clear them all at once.
class HookBase {
public:
    HookBase();
    virtual ~HookBase();
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;

    virtual void Clear() = 0;
    // Empties every hook alive in the process (static hooks and per-object ones alike).
    static void ClearAll();
};

// A multicast callback: subscribers are (target, method) pairs called in subscription order.
// Raising calls a snapshot of the list taken when the raise starts, so subscriptions made or removed
// during a raise count from the next one. Removing takes the last equal pair.
template <class... Args>
class Hook final : public HookBase {
public:
    struct Subscriber {
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;
        std::array<unsigned char, 16> methodBytes{};
        // Methods are called through a typed trampoline, so subscribing one allocates no closure.
        void (*method)(const Subscriber&, Args...) = nullptr;
        std::function<void(Args...)> listener;

        void Invoke(Args... args) const {
            if (method != nullptr) {
                method(*this, args...);
            } else if (listener) {
                listener(args...);
            }
        }
        bool Matches(const Subscriber& other) const {
            return target == other.target && methodType == other.methodType &&
                   methodBytes == other.methodBytes;
        }
    };
    using List = std::vector<Subscriber>;

    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Subscriber s = Key(target, method);
        Edit([&](List& list) { list.push_back(std::move(s)); });
    }

    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        const Subscriber key = Key(target, method);
        Edit([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->Matches(key)) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    // A free callback owned by `target` (per-object callbacks that are not methods); removed by
    // RemoveListener(target), which takes the last one of that target.
    void AddListener(const void* target, std::function<void(Args...)> call) {
        Subscriber s;
        s.target = target;
        s.listener = std::move(call);
        Edit([&](List& list) { list.push_back(std::move(s)); });
    }
    void RemoveListener(const void* target) {
        Edit([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->target == target && it->methodType == nullptr) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    bool HasSubscribers() const { return subscribers && !subscribers->empty(); }
    std::size_t Count() const { return subscribers ? subscribers->size() : 0; }

    // Calls the subscribers present now, in order. No subscriber: nothing happens.
    void Raise(Args... args) const {
        if (!HasSubscribers()) return;
        const std::shared_ptr<const List> snapshot = subscribers;
        for (const Subscriber& s : *snapshot)
            s.Invoke(args...);
    }

    // The subscriber list in subscription order, for callers that walk it one at a time.
    std::shared_ptr<const List> Subscribers() const { return subscribers ? subscribers : Empty(); }

    void Clear() override { subscribers.reset(); }

private:
    template <class T>
    static Subscriber Key(T* target, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= 16, "method pointer wider than the key");
        Subscriber s;
        s.target = target;
        s.methodType = &typeid(method);
        std::memcpy(s.methodBytes.data(), &method, sizeof(method));
        s.method = &CallMethod<T>;
        return s;
    }

    template <class T>
    static void CallMethod(const Subscriber& s, Args... args) {
        void (T::*method)(Args...) = nullptr;
        std::memcpy(&method, s.methodBytes.data(), sizeof(method));
        (static_cast<T*>(const_cast<void*>(s.target))->*method)(args...);
    }

    // Copy on write: a raise in progress (or a caller walking the list) keeps reading its own
    // snapshot. With nobody holding one the list is edited in place and keeps its storage, so
    // subscribing and unsubscribing allocate nothing once warm.
    template <class F>
    void Edit(F&& change) {
        if (!subscribers) {
            subscribers = std::make_shared<List>();
        } else if (subscribers.use_count() > 1) {
            subscribers = std::make_shared<List>(*subscribers);
        }
        change(*subscribers);
    }

    static const std::shared_ptr<const List>& Empty() {
        static const std::shared_ptr<const List> empty = std::make_shared<const List>();
        return empty;
    }

    std::shared_ptr<List> subscribers;
};

}  // namespace engine
