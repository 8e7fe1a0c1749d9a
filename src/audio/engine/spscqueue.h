// SpscQueue: a fixed-capacity lock-free queue of small plain structs between exactly one producer
// thread and one consumer thread (commands from the user-interface thread to a player thread,
// notices from a player thread back to the user-interface thread).
// Threads: Push() only from the one producer thread, Pop() and Empty() only from the one consumer
// thread. Nothing allocates after construction.
// Memory orders: Push() copies the item, then publishes it by storing write_ with release; Pop()
// reads write_ with acquire before copying the item out, so it sees the whole item. Pop() frees
// the slot by storing read_ with release, and Push() reads read_ with acquire before reusing it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace zv::audio {

template <typename T, size_t Capacity>
class SpscQueue {
    static_assert(std::is_trivially_copyable_v<T>, "queue items are plain structs");
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity is a power of two");

  public:
    // False when the queue is full (the item is not queued).
    bool Push(const T& item) {
        const size_t w = write_.load(std::memory_order_relaxed);
        if (w - read_.load(std::memory_order_acquire) >= Capacity) return false;
        items_[w & (Capacity - 1)] = item;
        write_.store(w + 1, std::memory_order_release);
        return true;
    }
    // False when the queue is empty.
    bool Pop(T& item) {
        const size_t r = read_.load(std::memory_order_relaxed);
        if (r == write_.load(std::memory_order_acquire)) return false;
        item = items_[r & (Capacity - 1)];
        read_.store(r + 1, std::memory_order_release);
        return true;
    }
    size_t Size() const {
        return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
    }
    bool Empty() const { return Size() == 0; }

  private:
    std::array<T, Capacity> items_{};
    alignas(64) std::atomic<size_t> write_{0};
    alignas(64) std::atomic<size_t> read_{0};
};

}  // namespace zv::audio
