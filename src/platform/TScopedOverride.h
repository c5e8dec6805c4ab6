#pragma once
// Puts a replacement into a service slot for as long as it lives and restores
// what the slot held before when it goes, however the scope is left. Tests plug
// a fake in this way, so no test leaves its fake in place for the next one:
//
//   TScopedOverride Preview(TfrxReport::PreviewHandler(), [&](TfrxReport &R) { ... });
//
// The slots themselves are filled once at start-up by the program's
// composition root (RegisterParvelaServices); nothing else assigns them.
#include <utility>

template <typename T> class [[nodiscard]] TScopedOverride
{
public:
  TScopedOverride(T &ASlot, T AReplacement)
      : FSlot(ASlot), FPrevious(std::exchange(ASlot, std::move(AReplacement)))
  {
  }
  ~TScopedOverride() { FSlot = std::move(FPrevious); }

  TScopedOverride(const TScopedOverride &) = delete;
  TScopedOverride &operator=(const TScopedOverride &) = delete;

private:
  T &FSlot;
  T FPrevious;
};

// Deduces the slot's type, so a lambda can be given for a std::function slot.
template <typename T, typename U> TScopedOverride(T &, U) -> TScopedOverride<T>;
