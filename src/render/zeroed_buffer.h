#pragma once

// A buffer of `count` values that starts all zero, from calloc: a large one comes as fresh
// pages of the system, zero without being written, so that it costs nothing until the threads
// that use it touch its pages, each its own.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

template <class T>
class TZeroedBuffer {
  static_assert(std::is_trivial_v<T>);

 public:
  TZeroedBuffer() = default;
  explicit TZeroedBuffer(size_t count)
      : Values(static_cast<T*>(std::calloc(count ? count : 1, sizeof(T)))), Count(count) {
    if (!Values) throw std::bad_alloc();
  }

  T* Data() { return Values.get(); }
  const T* Data() const { return Values.get(); }
  size_t Size() const { return Count; }
  T& operator[](size_t i) { return Values[i]; }
  const T& operator[](size_t i) const { return Values[i]; }

 private:
  struct TFree {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T[], TFree> Values;
  size_t Count = 0;
};
