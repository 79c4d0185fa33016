// StableList: a list of rows that never move. Each row is allocated once, so pointers and references to rows
// stay valid while other rows are added or removed; a removed row is kept (unlisted) until the list is cleared,
// so a holder of the removed row itself does not dangle either. Indexing, size and iteration read like a vector.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Quarno {

template <class T>
class StableList {
  using Slots = std::vector<std::unique_ptr<T>>;

  template <class Value, class Base>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<Value>;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Iter() = default;
    explicit Iter(Base it) : it_(it) {}
    template <class V, class B>
    Iter(const Iter<V, B>& other) : it_(other.base()) {}
    reference operator*() const { return **it_; }
    pointer operator->() const { return it_->get(); }
    reference operator[](difference_type n) const { return *it_[n]; }
    Iter& operator++() { ++it_; return *this; }
    Iter operator++(int) { Iter t = *this; ++it_; return t; }
    Iter& operator--() { --it_; return *this; }
    Iter operator--(int) { Iter t = *this; --it_; return t; }
    Iter& operator+=(difference_type n) { it_ += n; return *this; }
    Iter& operator-=(difference_type n) { it_ -= n; return *this; }
    friend Iter operator+(Iter a, difference_type n) { return a += n; }
    friend Iter operator+(difference_type n, Iter a) { return a += n; }
    friend Iter operator-(Iter a, difference_type n) { return a -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) { return a.it_ - b.it_; }
    friend bool operator==(const Iter& a, const Iter& b) { return a.it_ == b.it_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.it_ <=> b.it_; }
    Base base() const { return it_; }

   private:
    Base it_{};
  };

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = Iter<T, typename Slots::iterator>;
  using const_iterator = Iter<const T, typename Slots::const_iterator>;

  StableList() = default;
  StableList(const StableList& other) { *this = other; }
  StableList& operator=(const StableList& other) {
    if (this == &other) return *this;
    clear();
    for (const T& row : other) push_back(row);
    return *this;
  }
  StableList(StableList&&) noexcept = default;
  StableList& operator=(StableList&&) noexcept = default;

  size_type size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  T& operator[](size_type i) { return *rows_[i]; }
  const T& operator[](size_type i) const { return *rows_[i]; }
  T& at(size_type i) { return *rows_.at(i); }
  const T& at(size_type i) const { return *rows_.at(i); }
  T& front() { return *rows_.front(); }
  T& back() { return *rows_.back(); }

  iterator begin() { return iterator(rows_.begin()); }
  iterator end() { return iterator(rows_.end()); }
  const_iterator begin() const { return const_iterator(rows_.begin()); }
  const_iterator end() const { return const_iterator(rows_.end()); }

  T& push_back(T row) { return *rows_.emplace_back(std::make_unique<T>(std::move(row))); }
  // Unlists the row (kept alive until clear); returns the position after it.
  iterator erase(const_iterator pos) {
    auto it = rows_.begin() + (pos.base() - rows_.cbegin());
    removed_.push_back(std::move(*it));
    return iterator(rows_.erase(it));
  }
  // Unlists the row at that address; false when it is not listed.
  bool erase(const T* row) {
    for (auto it = rows_.begin(); it != rows_.end(); ++it)
      if (it->get() == row) {
        erase(const_iterator(typename Slots::const_iterator(it)));
        return true;
      }
    return false;
  }
  void clear() {
    rows_.clear();
    removed_.clear();
  }

 private:
  Slots rows_;
  Slots removed_;
};

}  // namespace Quarno
