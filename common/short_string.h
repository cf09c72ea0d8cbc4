// Fixed-capacity byte string: a length and up to N characters. Assignment cuts,
// so no field can overflow. Text is bytes, never converted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace menulib {

template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 255, "a field holds at most 255 characters");
    std::uint8_t len = 0;
    char data[N] = {};

    ShortString() = default;
    ShortString(std::string_view s) { assign(s); }
    ShortString(const char* s) { assign(std::string_view(s)); }
    template <std::size_t M>
    ShortString(const ShortString<M>& o) { assign(o.view()); }

    static constexpr std::size_t capacity() { return N; }
    std::size_t size() const { return len; }
    bool empty() const { return len == 0; }
    std::string_view view() const { return std::string_view(data, len); }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(data, len); }

    void assign(std::string_view s) {
        len = static_cast<std::uint8_t>(s.size() < N ? s.size() : N);
        std::memmove(data, s.data(), len);
    }
    ShortString& operator=(std::string_view s) { assign(s); return *this; }
    ShortString& operator=(const char* s) { assign(std::string_view(s)); return *this; }
    template <std::size_t M>
    ShortString& operator=(const ShortString<M>& o) { assign(o.view()); return *this; }

    // Appends as much as fits.
    ShortString& operator+=(std::string_view s) {
        std::size_t room = N - len;
        std::size_t n = s.size() < room ? s.size() : room;
        std::memmove(data + len, s.data(), n);
        len = static_cast<std::uint8_t>(len + n);
        return *this;
    }
    ShortString& operator+=(char c) { if (len < N) data[len++] = c; return *this; }

    char& operator[](std::size_t i) { return data[i]; }
    char operator[](std::size_t i) const { return data[i]; }
    // 1-based access as the file formats count positions; 0 beyond the length.
    char at1(std::size_t pos) const { return pos >= 1 && pos <= len && pos <= N ? data[pos - 1] : '\0'; }

    void resize(std::size_t n, char fill = ' ') {
        if (n > N) n = N;
        for (std::size_t i = len; i < n; ++i) data[i] = fill;
        len = static_cast<std::uint8_t>(n);
    }
    void clear() { len = 0; }

    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
    template <std::size_t M>
    friend bool operator==(const ShortString& a, const ShortString<M>& b) { return a.view() == b.view(); }
};

}  // namespace menulib
