// Conventional memory accounting: the DOS heap's largest free block, taken
// from the profile, reduced by what the program holds.
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace pc::memory {

std::size_t largestFreeBlock();
void* allocate(std::size_t bytes);     // nullptr when the block does not fit
void release(void* block, std::size_t bytes);

// A block of count Ts from that heap that knows its size and gives itself
// back: a record holding one is reset with = {} and leaks nothing. Only
// moved, never copied.
template <class T>
class Block {
    static_assert(std::is_trivially_destructible_v<T>, "the block is released raw");

public:
    Block() = default;
    // count fresh Ts; an empty block when they do not fit.
    static Block take(std::size_t count) {
        Block b;
        void* raw = allocate(count * sizeof(T));
        if (!raw) return b;
        b.items_ = static_cast<T*>(raw);
        b.count_ = count;
        for (std::size_t i = 0; i < count; ++i) new (b.items_ + i) T();
        return b;
    }
    Block(Block&& other) noexcept
        : items_(std::exchange(other.items_, nullptr)), count_(std::exchange(other.count_, 0)) {}
    Block& operator=(Block&& other) noexcept {
        if (this != &other) {
            reset();
            items_ = std::exchange(other.items_, nullptr);
            count_ = std::exchange(other.count_, 0);
        }
        return *this;
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() { reset(); }

    void reset() {
        release(items_, bytes());
        items_ = nullptr;
        count_ = 0;
    }
    T* get() const { return items_; }
    T& operator[](std::size_t i) const { return items_[i]; }
    std::size_t count() const { return count_; }
    std::size_t bytes() const { return count_ * sizeof(T); }
    explicit operator bool() const { return items_ != nullptr; }

private:
    T* items_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace pc::memory
