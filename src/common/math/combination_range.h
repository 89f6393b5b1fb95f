/*
 * Enumerates combinations without storing them all: an iterator keeps k ascending positions,
 * advancing it moves them to the next selection, and dereferencing copies the chosen elements into
 * a new vector. Iterators read the elements and k through a pointer to the range, so the range
 * must stay alive and in place while they are used.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace Common::Math {

/// The k-element selections of a list that keep the list's order (combinations), produced
/// lazily in lexicographic order of positions. Empty when k is negative or exceeds the count;
/// one empty selection when k is 0.
template <class T>
class CombinationRange {
  public:
    CombinationRange(std::vector<T> elements, int k) : elements_(std::move(elements)), k_(k) {}

    class iterator {
      public:
        using value_type = std::vector<T>;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;

        iterator() = default;
        iterator(const CombinationRange* range, bool end) : range_(range), end_(end) {
            const int n = static_cast<int>(range->elements_.size());
            // There is nothing to select here, so begin() already equals end().
            if (range->k_ < 0 || range->k_ > n)
                end_ = true;
            if (!end_)
                for (int i = 0; i < range->k_; ++i)
                    positions_.push_back(i);
        }

        std::vector<T> operator*() const {
            std::vector<T> out;
            out.reserve(positions_.size());
            for (int p : positions_)
                out.push_back(range_->elements_[static_cast<std::size_t>(p)]);
            return out;
        }
        // Raises the rightmost position still below its limit n - k + i and packs the later ones
        // right behind it. With n = 4 and k = 2, {0, 3} has 3 at its limit, so 0 becomes 1 and the
        // result is {1, 2}.
        iterator& operator++() {
            const int n = static_cast<int>(range_->elements_.size());
            const int k = range_->k_;
            int i = k - 1;
            while (i >= 0 && positions_[static_cast<std::size_t>(i)] == n - k + i)
                --i;
            // With k = 0 the first advance already ends here, after the one empty selection.
            if (i < 0) {
                end_ = true;
                return *this;
            }
            ++positions_[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < k; ++j)
                positions_[static_cast<std::size_t>(j)] = positions_[static_cast<std::size_t>(j - 1)] + 1;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& a, const iterator& b) {
            // The positions of a finished iterator do not count, since it keeps its last selection
            // while end() has none.
            if (a.end_ || b.end_)
                return a.end_ == b.end_;
            return a.positions_ == b.positions_;
        }

      private:
        const CombinationRange* range_ = nullptr;
        std::vector<int> positions_;
        bool end_ = true;
    };

    iterator begin() const { return iterator(this, false); }
    iterator end() const { return iterator(this, true); }

  private:
    std::vector<T> elements_;
    int k_;
};

}  // namespace Common::Math
