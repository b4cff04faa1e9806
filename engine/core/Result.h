/*
 * Carries either a payload or an Error out of a function. Both constructors are implicit, so a
 * function can return a plain value or make_error(...) directly. TRY builds on this: it unwraps a
 * success with release_value() and otherwise returns release_error(), so the enclosing function
 * must return a type that converts from Error.
 */
#pragma once
// Result<T>: the return type of every operation that can fail in an expected way (I/O, parsing,
// decoding). The error is a message that reads "Module: what failed".

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string message;
};

template<typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Error error) : m_value(std::move(error)) {}

    bool is_ok() const { return std::holds_alternative<T>(m_value); }
    bool is_error() const { return !is_ok(); }
    // Tests success, not the payload: a Result<bool> holding false still converts to true.
    explicit operator bool() const { return is_ok(); }

    // Needs is_ok(): std::get throws std::bad_variant_access when the Error is held instead.
    T& value() & { return std::get<T>(m_value); }
    T const& value() const& { return std::get<T>(m_value); }
    T&& value() && { return std::get<T>(std::move(m_value)); }
    // Moves the payload out but leaves the variant on T, so is_ok() stays true and a second call
    // yields a moved-from value.
    T release_value() { return std::get<T>(std::move(m_value)); }
    T value_or(T fallback) const { return is_ok() ? std::get<T>(m_value) : std::move(fallback); }

    Error const& error() const { return std::get<Error>(m_value); }
    Error release_error() { return std::get<Error>(std::move(m_value)); }

    T* operator->() { return &value(); }
    T const* operator->() const { return &value(); }
    T& operator*() { return value(); }
    T const& operator*() const { return value(); }

private:
    std::variant<T, Error> m_value;
};

// Success is the absence of an error, so `return {};` reports success.
template<>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool is_ok() const { return !m_error.has_value(); }
    bool is_error() const { return m_error.has_value(); }
    explicit operator bool() const { return is_ok(); }
    // Call only when is_error() holds: dereferencing an empty optional is undefined, while the
    // general template throws.
    Error const& error() const { return *m_error; }
    Error release_error() { return std::move(*m_error); }
    void value() const {}
    // Does nothing, but lets TRY unwrap a void result with the same call.
    void release_value() {}

private:
    std::optional<Error> m_error;
};

inline Error make_error(std::string message) { return Error{std::move(message)}; }

} // namespace engine

// TRY(expr): evaluates a Result; on error returns the error from the enclosing function,
// otherwise yields the value (GCC statement expression).
#define TRY(expr)                                                                                                      \
    ({                                                                                                                 \
        auto _try_result = (expr);                                                                                     \
        if (_try_result.is_error())                                                                                    \
            return _try_result.release_error();                                                                        \
        _try_result.release_value();                                                                                   \
    })
