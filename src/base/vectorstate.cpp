/*
 * Clears the upper vector state only on x86-64 GCC or Clang builds whose processor has AVX.
 */
#include "base/vectorstate.h"

void ClearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool wide = __builtin_cpu_supports("avx");
  if (wide) __asm__ volatile("vzeroupper" ::: "memory");
#endif
}
