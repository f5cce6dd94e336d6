#pragma once
// The result of a marking computation that can refuse its input: either a
// value, or a Russian message for the user that says what was wrong and what
// is expected.

#include <optional>
#include <string>
#include <utility>

namespace quorbel::marking {

template <class T> struct Outcome {
    std::optional<T> value;
    std::string message; // empty when value holds

    [[nodiscard]] explicit operator bool() const { return value.has_value(); }
    [[nodiscard]] const T& operator*() const { return *value; }
    [[nodiscard]] const T* operator->() const { return &*value; }

    static Outcome ok(T v) { return Outcome{std::move(v), {}}; }
    static Outcome refused(std::string why) { return Outcome{std::nullopt, std::move(why)}; }
};

} // namespace quorbel::marking
