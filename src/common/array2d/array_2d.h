#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/array2d/entry_2d.h"

namespace Common::Collections {

/// An entry type whose entries copy themselves.
template <class T>
concept CloneableEntry = requires(const T& entry) {
    { entry.Clone() } -> std::convertible_to<std::shared_ptr<T>>;
};

/// A width × height grid of entries stored row by row in `data`: the entry of (x, y) is at
/// x + y × width, and every stored entry carries its own coordinates. Empty cells hold null.
///
/// Entries are shared handles: the same entry may stand in several places (`Populate`) and
/// callers keep handles to entries they read. The collection operations (`Add`, `Remove`,
/// `Clear`, `Populate`) edit `data` alone and do not keep it width × height long.
template <class T>
requires std::derived_from<T, IEntry2D> && std::default_initializable<T>
class Array2D {
  public:
    using Entry = std::shared_ptr<T>;

    /// A grid of `width` × `height` cells, each a new entry with its coordinates when
    /// `fillDefault`, otherwise empty. Negative sizes throw std::invalid_argument.
    Array2D(int width, int height, bool fillDefault) : width_(width), height_(height) {
        CheckSize(width, height, "Array2D");
        data.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int i = 0; i < width * height; ++i)
            data.push_back(fillDefault ? MakeAt(i % width, i / width) : nullptr);
    }
    Array2D() : Array2D(1, 1, true) {}
    // Copies go through `Clone` or `Copy`, which say whether entries are shared or copied.
    Array2D(const Array2D&) = delete;
    Array2D& operator=(const Array2D&) = delete;
    Array2D(Array2D&&) noexcept = default;
    Array2D& operator=(Array2D&&) noexcept = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsReadOnly() const { return false; }
    int Count() const { return static_cast<int>(data.size()); }

    /// Takes the other grid's size and copies of its entries, in order.
    void Copy(const Array2D& copyArray) requires CloneableEntry<T> {
        width_ = copyArray.width_;
        height_ = copyArray.height_;
        data = CloneEntries(copyArray.data);
    }

    /// The entry at column x, row y. Throws std::out_of_range outside the grid.
    Entry operator()(int x, int y) const { return data[Index(x, y, "get")]; }
    /// Stores `value` at column x, row y and gives it those coordinates. Throws std::out_of_range
    /// outside the grid.
    void Set(int x, int y, Entry value) {
        const std::size_t i = Index(x, y, "set");
        if (value) {
            value->SetX(x);
            value->SetY(y);
        }
        data[i] = std::move(value);
    }

    /// The cell of the first equal entry, or (-1, -1).
    std::pair<int, int> ElementIndex(const Entry& element) const {
        for (std::size_t i = 0; i < data.size(); ++i)
            if (Same(data[i], element))
                return IndexToCoordinates(static_cast<int>(i));
        return {-1, -1};
    }

    /// Changes the size keeping every entry whose cell lies inside both sizes (same object,
    /// coordinates untouched); other new cells get new entries (`fillDefault`) or stay empty.
    void Resize(int newWidth, int newHeight, bool fillDefault) {
        CheckSize(newWidth, newHeight, "Resize");
        std::vector<Entry> resized;
        resized.reserve(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
        for (int y = 0; y < newHeight; ++y) {
            for (int x = 0; x < newWidth; ++x) {
                const std::size_t old = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width_;
                if (x < width_ && y < height_ && old < data.size())
                    resized.push_back(std::move(data[old]));
                else
                    resized.push_back(fillDefault ? MakeAt(x, y) : nullptr);
            }
        }
        data = std::move(resized);
        width_ = newWidth;
        height_ = newHeight;
    }

    void Add(Entry item) { data.push_back(std::move(item)); }
    /// Appends the same entry `count` times.
    void Populate(const Entry& item, int count) {
        for (int i = 0; i < count; ++i)
            Add(item);
    }
    /// Appends `count` entries made by `assignFunc`, which receives the index each will have.
    template <class F>
    void Populate(int count, F assignFunc) {
        const int n = Count();
        for (int i = 0; i < count; ++i)
            Add(assignFunc(n + i));
    }
    /// Empties `data`; the size stays.
    void Clear() { data.clear(); }
    bool Contains(const Entry& item) const {
        for (const Entry& e : data)
            if (Same(e, item))
                return true;
        return false;
    }
    /// Removes the first equal entry; whether there was one.
    bool Remove(const Entry& item) {
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (Same(*it, item)) {
                data.erase(it);
                return true;
            }
        }
        return false;
    }
    /// Copies the entries in order into `array` from `arrayIndex`. Throws std::out_of_range when
    /// they do not fit.
    void CopyTo(std::span<Entry> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + data.size() > array.size())
            throw std::out_of_range("Array2D::CopyTo: " + std::to_string(data.size()) +
                                    " entries do not fit into an array of " + std::to_string(array.size()) +
                                    " from index " + std::to_string(arrayIndex));
        std::copy(data.begin(), data.end(), array.begin() + arrayIndex);
    }

    /// A new grid of the same size: copies of the entries when they copy themselves, otherwise
    /// fresh default entries.
    Array2D Clone() const {
        Array2D clone(width_, height_, true);
        if constexpr (CloneableEntry<T>)
            clone.data = CloneEntries(data);
        return clone;
    }

    auto begin() const { return data.begin(); }
    auto end() const { return data.end(); }
    auto begin() { return data.begin(); }
    auto end() { return data.end(); }

    /// The entries in row order; public as the grid's storage.
    std::vector<Entry> data;

  private:
    static Entry MakeAt(int x, int y) {
        auto e = std::make_shared<T>();
        e->SetX(x);
        e->SetY(y);
        return e;
    }
    static void CheckSize(int width, int height, const char* where) {
        if (width < 0 || height < 0)
            throw std::invalid_argument(std::string("Array2D::") + where + ": size " + std::to_string(width) +
                                        " x " + std::to_string(height) + " is negative");
    }
    static std::vector<Entry> CloneEntries(const std::vector<Entry>& from) requires CloneableEntry<T> {
        std::vector<Entry> out;
        out.reserve(from.size());
        for (const Entry& e : from)
            out.push_back(e ? Entry(e->Clone()) : nullptr);
        return out;
    }
    // Entries compare by their own equality when they have one, otherwise by identity.
    static bool Same(const Entry& a, const Entry& b) {
        if constexpr (std::equality_comparable<T>) {
            if (a && b)
                return *a == *b;
        }
        return a == b;
    }
    std::size_t Index(int x, int y, const char* verb) const {
        const long long i = static_cast<long long>(x) + static_cast<long long>(y) * width_;
        if (x < 0 || x > width_ - 1 || y < 0 || y > height_ - 1 || i >= static_cast<long long>(data.size()))
            throw std::out_of_range(
                std::string("Trying to ") + verb + " X=" + std::to_string(x) + " and Y=" + std::to_string(y) +
                ". But max is X=" + std::to_string(width_ - 1) + " and Y=" + std::to_string(height_ - 1));
        return static_cast<std::size_t>(i);
    }
    std::pair<int, int> IndexToCoordinates(int index) const {
        if (width_ <= 0)
            throw std::logic_error("Array2D: a grid of width 0 has no coordinates");
        return {index % width_, index / width_};
    }

    int width_;
    int height_;
};

}  // namespace Common::Collections
