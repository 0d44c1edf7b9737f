#pragma once

#include <string>
#include <utility>
#include <variant>

namespace velor {

// A formula failure, carrying the ready-to-show Vietnamese message.
struct EvalError {
    std::string message;
};

// Either a value or the failure that prevented it. The formula API reports failures through this
// instead of exceptions, so that lenient callers can drop them without unwinding.
template <class T>
class Result {
public:
    Result(T value)
        : data_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
    Result(EvalError error) : data_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(data_); }
    T& value() & { return std::get<0>(data_); }
    T&& value() && { return std::get<0>(std::move(data_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    const EvalError& error() const { return std::get<1>(data_); }
    EvalError&& takeError() && { return std::get<1>(std::move(data_)); }

private:
    std::variant<T, EvalError> data_;
};

}  // namespace velor
