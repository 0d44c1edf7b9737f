#pragma once

#include <vector>

#include "core/document/json.h"

namespace velor {

// Builds a list element by element from an existing one and hands back the existing list itself
// (same identity, nothing copied) when every element pushed is the one already at its place.
class ListRebuild {
public:
    explicit ListRebuild(const json::Array& source) : source_(source), next_(source.begin()) {}

    void push(json::Value item)
    {
        if (!diverged_ && next_ != source_.end() && next_->sameAs(item)) {
            ++next_;
            return;
        }
        diverge();
        items_.push_back(std::move(item));
    }

    json::Array finish()
    {
        if (!diverged_ && next_ == source_.end()) {
            return source_;
        }
        diverge();
        return json::Array(std::move(items_));
    }

private:
    void diverge()
    {
        if (!diverged_) {
            items_.assign(source_.begin(), next_);
            diverged_ = true;
        }
    }

    const json::Array& source_;
    json::Array::Iterator next_;
    std::vector<json::Value> items_;
    bool diverged_ = false;
};

}  // namespace velor
