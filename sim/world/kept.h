// A record of things that happened (forces, tasks, explosions, sounds,
// subtitles) that keeps only the latest `Limit` of them and counts them all,
// so that a run of millions of frames holds no more than a short one. Read
// like a vector of the kept ones, oldest first; total() counts every one
// ever added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace sim {

template <typename T, std::size_t Limit>
class Kept {
public:
    static_assert(Limit > 0);
    using value_type = T;

    void push_back(T item) {
        if (items_.size() == Limit) items_.pop_front();
        items_.push_back(std::move(item));
        ++total_;
    }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        if (items_.size() == Limit) items_.pop_front();
        ++total_;
        return items_.emplace_back(std::forward<Args>(args)...);
    }
    // Forgets the kept ones; the total stays.
    void clear() { items_.clear(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::uint64_t total() const { return total_; }
    const T& operator[](std::size_t n) const { return items_[n]; }
    T& operator[](std::size_t n) { return items_[n]; }
    const T& front() const { return items_.front(); }
    const T& back() const { return items_.back(); }
    T& back() { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    std::deque<T> items_;
    std::uint64_t total_ = 0;
};

}  // namespace sim
