// Arrays indexed as the engineering texts and the files number them: from a
// first to a last index given in the type (Xw(1..42), Nlp(0..21),
// Xl(0..21, 0..30)), element access with (). An index outside the range is a
// fault of the program, never of the data (readers check counts before they
// index), and stops it with std::out_of_range rather than touch another field.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

template <class T, int First, int Last>
class IndexedArray {
  static_assert(Last >= First);

 public:
  static constexpr int first = First;
  static constexpr int last = Last;
  static constexpr std::size_t count = static_cast<std::size_t>(Last - First + 1);

  T& operator()(int i) { return values_[slot(i)]; }
  const T& operator()(int i) const { return values_[slot(i)]; }

  void fill(const T& value) { values_.fill(value); }
  static constexpr bool contains(int i) { return i >= First && i <= Last; }

  bool operator==(const IndexedArray&) const = default;

 private:
  static std::size_t slot(int i) {
    if (!contains(i))
      throw std::out_of_range("index " + std::to_string(i) + " outside " + std::to_string(First) + ".." +
                              std::to_string(Last));
    return static_cast<std::size_t>(i - First);
  }
  std::array<T, count> values_{};
};

// Two indices; the second runs fastest in memory.
template <class T, int First1, int Last1, int First2, int Last2>
class IndexedArray2 {
 public:
  T& operator()(int i, int j) { return rows_(i)(j); }
  const T& operator()(int i, int j) const { return rows_(i)(j); }

  void fill(const T& value) {
    for (int i = First1; i <= Last1; ++i) rows_(i).fill(value);
  }
  static constexpr bool contains(int i, int j) {
    return IndexedArray<int, First1, Last1>::contains(i) && IndexedArray<int, First2, Last2>::contains(j);
  }

  bool operator==(const IndexedArray2&) const = default;

 private:
  IndexedArray<IndexedArray<T, First2, Last2>, First1, Last1> rows_{};
};

}  // namespace platform
