#pragma once
// The arithmetic of the expression language: the power rule and the
// nineteen functions with their domain rules. The compiled evaluator and the
// reference evaluator both call these, so their results agree bit for bit.
// A rule that finds its argument outside the domain sets `undefined`; the
// value it returns then does not matter.
#include <cmath>
#include <cstdint>

#include "base/workpoll.h"
#include "formula/scanner.h"

inline constexpr double kPi = 3.141592653589793;

// When both operands are NaN, x86 returns the NaN of the destination operand,
// and a compiler may swap the operands of + and * as it pleases. These pin
// the left operand as the destination, so every path (and the machine code,
// which does the same) picks the same NaN.
inline double AddLeft(double a, double b) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("addsd %1, %0" : "+x"(a) : "x"(b));
  return a;
#else
  return a + b;
#endif
}

inline double MulLeft(double a, double b) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("mulsd %1, %0" : "+x"(a) : "x"(b));
  return a;
#else
  return a * b;
#endif
}

// b to the integral power n by repeated products, v = 1 then |n| times
// v = v * b; for n < 0 the reciprocal, undefined when the product is 0.
// Once the product's magnitude stops changing (0, an infinity, or a value that
// multiplication by b only rounds back to itself) the remaining products can
// only flip the sign, so the loop ends there with the same result.
// A product of two billion factors takes seconds: every few million the
// installed poll lets the window in, and a stop ends the product early (the
// caller then discards the value).
inline constexpr std::uint64_t kProductPollMask = (std::uint64_t{1} << 22) - 1;

inline double RepeatedProduct(double b, std::uint64_t m) {
  double v = 1.0;
  for (std::uint64_t i = 0; i < m; ++i) {
    if ((i & kProductPollMask) == kProductPollMask && !LongWorkGoesOn()) [[unlikely]]
      return v;
    const double next = v * b;
    if (std::isnan(next)) return next;
    if (std::fabs(next) == std::fabs(v)) {
      const std::uint64_t remaining = m - i - 1;
      return (std::signbit(b) && (remaining & 1)) ? -next : next;
    }
    v = next;
  }
  return v;
}

// A base of 0 follows its own rule whatever the exponent: 0 for a positive
// exponent, undefined otherwise (0^0 included).
inline double PowerOfZero(double e, bool& undefined) {
  if (e > 0) return 0;
  undefined = true;
  return 0;
}

inline double PowerInt(double b, std::int64_t n, bool& undefined) {
  if (b == 0) return PowerOfZero(static_cast<double>(n), undefined);
  if (n >= 1) return RepeatedProduct(b, static_cast<std::uint64_t>(n));
  if (n == 0) return 1.0;
  const double v = RepeatedProduct(b, static_cast<std::uint64_t>(-(n + 1)) + 1);
  if (v == 0) {
    undefined = true;
    return 0;
  }
  return 1.0 / v;
}

// Exponents from 2^31 on are integral when they have no fraction; a
// repeated product of that length is impractical, so pow stands in for it.
inline double PowerHuge(double b, double e, bool& undefined) {
  const double v = std::pow(b, std::fabs(e));
  if (e > 0) return v;
  if (v == 0) {
    undefined = true;
    return 0;
  }
  return 1.0 / v;
}

inline double PowerRule(double b, double e, bool& undefined) {
  constexpr double kLoopLimit = 2147483648.0;  // 2^31
  if (b == 0) return PowerOfZero(e, undefined);
  if (std::isfinite(e) && std::trunc(e) == e) {
    if (std::fabs(e) < kLoopLimit) return PowerInt(b, static_cast<std::int64_t>(e), undefined);
    return PowerHuge(b, e, undefined);
  }
  if (b < 0) {
    undefined = true;
    return 0;
  }
  if (b > 0) {
    const double x = e * std::log(b);
    if (x < -88 || x > 88) {
      undefined = true;
      return 0;
    }
    return std::exp(x);
  }
  return b;  // b is NaN: no case applies, the NaN goes through
}

inline double Quotient(double a, double b, bool& undefined) {
  if (b == 0) undefined = true;
  return a / b;
}

// BEGIN functions
inline double FnAbs(double x) { return std::fabs(x); }
inline double FnAtan(double x) { return std::atan(x); }
inline double FnTan(double x) { return std::sin(x) / std::cos(x); }
inline double FnCos(double x) { return std::cos(x); }
inline double FnSin(double x) { return std::sin(x); }
inline double FnInt(double x) { return std::trunc(x); }

inline double FnAcos(double x, bool& undefined) {
  if (std::fabs(x + 1) < 1E-9) return kPi;
  if (std::fabs(x - 1) < 1E-9) return 0;
  if (x <= -1 || x >= 1) {
    undefined = true;
    return 0;
  }
  return kPi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

inline double FnAsin(double x, bool& undefined) {
  if (std::fabs(x + 1) < 1E-9) return -kPi / 2;
  if (std::fabs(x - 1) < 1E-9) return kPi / 2;
  if (x <= -1 || x >= 1) {
    undefined = true;
    return 0;
  }
  return std::atan(x / std::sqrt(1 - x * x));
}

inline double FnExp(double x, bool& undefined) {
  if (x > 88) {
    undefined = true;
    return 0;
  }
  if (x < -88) return 0;
  return std::exp(x);
}

inline double FnLn(double x, bool& undefined) {
  if (x <= 0) {
    undefined = true;
    return 0;
  }
  return std::log(x);
}

inline double FnLog(double x, bool& undefined) {
  if (x <= 0) {
    undefined = true;
    return 0;
  }
  return std::log(x) / std::log(10.0);
}

inline double FnRound(double x, bool& undefined) {
  if (x < -1E9 || x > 1E9) {
    undefined = true;
    return 0;
  }
  return std::nearbyint(x);  // ties to even in the default rounding mode
}

inline double FnSqrt(double x, bool& undefined) {
  if (x < 0) {
    undefined = true;
    return 0;
  }
  return std::sqrt(x);
}

inline double FnSqr(double x, bool& undefined) {
  if (x < -1E18 || x > 1E18) {
    undefined = true;
    return 0;
  }
  return x * x;
}

inline double FnTrunc(double x, bool& undefined) {
  if (x < -1E9 || x > 1E9) {
    undefined = true;
    return 0;
  }
  return std::trunc(x);
}

inline double FnFac(double x, bool& undefined) {
  if (x < 0 || x > 200) {
    undefined = true;
    return 0;
  }
  if (std::isnan(x)) return x;
  const double n = std::nearbyint(x);
  if (n == 0) return 1;
  if (x < 14) {
    double v = 1;
    for (double k = 2; k <= n; k += 1) v = v * k;
    return v;
  }
  return std::sqrt(2 * kPi * n) * std::exp(n * (std::log(n) - 1)) *
         (1 + 1 / (12 * n) + 1 / (288 * (n * n)));
}

inline double FnUnitStep(double x, double tres) { return x > 0.1 * tres ? 1.0 : 0.0; }
// END functions

// Applies function f to x. Y and Z return the stored values whatever x is.
inline double ApplyFunction(FuncId f, double x, double tres, double yValue, double zValue,
                            bool& undefined) {
  switch (f) {
    case FuncId::Abs: return FnAbs(x);
    case FuncId::Atan: return FnAtan(x);
    case FuncId::Tan: return FnTan(x);
    case FuncId::Cos: return FnCos(x);
    case FuncId::Acos: return FnAcos(x, undefined);
    case FuncId::Exp: return FnExp(x, undefined);
    case FuncId::Int: return FnInt(x);
    case FuncId::Ln: return FnLn(x, undefined);
    case FuncId::Log: return FnLog(x, undefined);
    case FuncId::Round: return FnRound(x, undefined);
    case FuncId::Sin: return FnSin(x);
    case FuncId::Asin: return FnAsin(x, undefined);
    case FuncId::Sqrt: return FnSqrt(x, undefined);
    case FuncId::Sqr: return FnSqr(x, undefined);
    case FuncId::Trunc: return FnTrunc(x, undefined);
    case FuncId::Fac: return FnFac(x, undefined);
    case FuncId::U: return FnUnitStep(x, tres);
    case FuncId::Y: return yValue;
    case FuncId::Z: return zValue;
  }
  return 0;
}
