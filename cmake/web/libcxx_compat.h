#pragma once

// Pieces of the C++20 standard library that the browser build's libc++ (the one Debian's
// emscripten 3.1.6 ships) lacks: floating-point std::from_chars / std::to_chars and
// std::jthread. Included before every C++ source of that build only (cmake/web/WebDependencies.cmake).
// The C locale is the only one in a browser build, so the C conversions give the same text.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace std {

namespace qf_compat {

template <class F>
from_chars_result FromChars(const char* first, const char* last, F& value) {
    // No leading blanks or '+', and no hexadecimal: those are strtod's, not from_chars'.
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        text.resize(static_cast<std::size_t>(digits - text.c_str()) + 1);  // "0x1" reads as "0"
    errno = 0;
    char* end = nullptr;
    const long double parsed = std::strtold(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE || (std::isfinite(parsed) && std::fabs(parsed) > std::numeric_limits<F>::max()))
        return {stop, errc::result_out_of_range};
    const F narrowed = static_cast<F>(parsed);
    if (parsed != 0 && narrowed == 0)
        return {stop, errc::result_out_of_range};
    value = narrowed;
    return {stop, errc{}};
}

template <class F>
to_chars_result ToChars(char* first, char* last, F value, const char* format, int precision) {
    const int n = std::snprintf(first, static_cast<std::size_t>(last - first), format, precision,
                                static_cast<double>(value));
    if (n < 0 || n >= last - first)
        return {last, errc::value_too_large};
    return {first + n, errc{}};
}

// The shortest text that reads back as the same value.
template <class F>
to_chars_result ToCharsShortest(char* first, char* last, F value) {
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (static_cast<F>(std::strtold(buffer, nullptr)) == value || !std::isfinite(value))
            break;
    }
    const std::size_t n = std::char_traits<char>::length(buffer);
    if (static_cast<std::ptrdiff_t>(n) > last - first)
        return {last, errc::value_too_large};
    std::char_traits<char>::copy(first, buffer, n);
    return {first + n, errc{}};
}

}  // namespace qf_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return qf_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return qf_compat::FromChars(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return qf_compat::ToCharsShortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return qf_compat::ToCharsShortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return qf_compat::ToChars(first, last, value,
                              format == chars_format::scientific ? "%.*e"
                              : format == chars_format::fixed    ? "%.*f"
                                                                 : "%.*g",
                              precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return to_chars(first, last, static_cast<double>(value), format, precision);
}

#ifndef __cpp_lib_jthread
// A thread that joins when destroyed (no stop tokens).
class jthread {
  public:
    jthread() noexcept = default;
    template <class F, class... Args>
    explicit jthread(F&& f, Args&&... args) : thread_(std::forward<F>(f), std::forward<Args>(args)...) {}
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        if (thread_.joinable())
            thread_.join();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~jthread() {
        if (thread_.joinable())
            thread_.join();
    }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }

  private:
    thread thread_;
};
#endif

}  // namespace std
