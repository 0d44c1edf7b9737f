#pragma once

// The few most recent results of one computation, found by the identity of what they were
// computed from, so that every sheet, the status bar and the change marks can ask again freely.
// The one memo of the program: the worksheet computation and every cost computation use it.

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace velor {

// Every memo of the program is listed, so that a one-shot command can let go of what they keep
// once it has what it needs: an export of a large work item holds its built sheets, and the
// results they were built from, kept for the next edit in the window, would double that.
void registerMemo(std::function<void()> forget);
// Empties every registered memo; later asks compute afresh.
void forgetMemos();

// Key: a record of held inputs with `bool sameAs(const Key&) const`; holding the inputs keeps their
// identities from being taken by other objects while the entry lives. The entries are bounded in
// number and in the lines they hold together (the key's `lines()` when it has one, else a list
// result's size, else 1), so that a large work item keeps a few states and no more.
template <class Key, class Result, std::size_t MaxEntries = 32>
class BoNhoGan {
public:
    std::shared_ptr<const Result> find(const Key& key)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first.sameAs(key)) {
                entries_.splice(entries_.begin(), entries_, it);
                return entries_.front().second;
            }
        }
        return nullptr;
    }

    void add(Key key, std::shared_ptr<const Result> result)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        linesHeld_ += linesOf(key, *result);
        entries_.emplace_front(std::move(key), std::move(result));
        while (entries_.size() > 1 && (entries_.size() > MaxEntries || linesHeld_ > kMaxLines)) {
            linesHeld_ -= linesOf(entries_.back().first, *entries_.back().second);
            entries_.pop_back();
        }
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
        linesHeld_ = 0;
    }

    // The result for the key, computed by `compute()` when no recent entry has it.
    template <class Compute>
    std::shared_ptr<const Result> get(Key key, Compute&& compute)
    {
        if (auto known = find(key)) {
            return known;
        }
        auto result = std::make_shared<const Result>(compute());
        add(std::move(key), result);
        return result;
    }

private:
    static std::size_t linesOf(const Key& key, const Result& result)
    {
        if constexpr (requires { key.lines(); }) {
            return key.lines();
        } else if constexpr (requires { result.size(); }) {
            return result.size();
        } else {
            return 1;
        }
    }

    // By default enough for every work item of a document and of the one before it; a work item
    // of some ten thousand rows keeps its latest state or two.
    static constexpr std::size_t kMaxLines = 150'000;
    std::size_t linesHeld_ = 0;
    std::mutex mutex_;
    std::list<std::pair<Key, std::shared_ptr<const Result>>> entries_;
};

// The same for many small results at once (the pieces of a large work item, each asked for on
// every edit): the keys also give `std::size_t hash() const`, the entries are found through it,
// and the least recently asked for go once there are more than MaxEntries. `compute(key)` makes a
// missing result from the key it is given.
template <class Key, class Result, std::size_t MaxEntries>
class BoNhoGanNhieu {
public:
    template <class Compute>
    std::shared_ptr<const Result> get(Key key, Compute&& compute)
    {
        const std::size_t hash = key.hash();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto [begin, end] = byHash_.equal_range(hash);
            for (auto it = begin; it != end; ++it) {
                if (it->second->first.sameAs(key)) {
                    entries_.splice(entries_.begin(), entries_, it->second);
                    return entries_.front().second;
                }
            }
        }
        auto result = std::make_shared<const Result>(compute(std::as_const(key)));
        const std::lock_guard<std::mutex> lock(mutex_);
        entries_.emplace_front(std::move(key), result);
        byHash_.emplace(hash, entries_.begin());
        while (entries_.size() > MaxEntries) {
            const auto last = std::prev(entries_.end());
            const auto [begin, end] = byHash_.equal_range(last->first.hash());
            for (auto it = begin; it != end; ++it) {
                if (it->second == last) {
                    byHash_.erase(it);
                    break;
                }
            }
            entries_.pop_back();
        }
        return result;
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        byHash_.clear();
        entries_.clear();
    }

private:
    using Entries = std::list<std::pair<Key, std::shared_ptr<const Result>>>;
    std::mutex mutex_;
    Entries entries_;
    std::unordered_multimap<std::size_t, typename Entries::iterator> byHash_;
};

// A memo that is never destroyed: its entries hold document values, which must not be freed after
// the per-thread state their destruction uses is gone at exit.
template <class Key, class Result, std::size_t MaxEntries = 32>
BoNhoGan<Key, Result, MaxEntries>& boNhoChung()
{
    static auto* instance = [] {
        auto* memo = new BoNhoGan<Key, Result, MaxEntries>;
        registerMemo([memo] { memo->clear(); });
        return memo;
    }();
    return *instance;
}

template <class Key, class Result, std::size_t MaxEntries>
BoNhoGanNhieu<Key, Result, MaxEntries>& boNhoChungNhieu()
{
    static auto* instance = [] {
        auto* memo = new BoNhoGanNhieu<Key, Result, MaxEntries>;
        registerMemo([memo] { memo->clear(); });
        return memo;
    }();
    return *instance;
}

}  // namespace velor
