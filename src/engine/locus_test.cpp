#include "engine/locus_test.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/power_sums.h"

namespace {

// The slack of the first remainders, as a share of the pixel, and at least the finest.
constexpr double PixelShare = 0.25;
constexpr double FinestSlack = 1e-8;
// The coarsest slack, as a share of the hull's radius |b| / (1 - |b|).
constexpr double CoarsestShare = 1.0 / 32;

double FirstSlack(double pixel) {
  return std::max(PixelShare * pixel, FinestSlack);
}

// The support function is summed to within this, and widened by the bound of the rest: far
// below the finest slack.
constexpr double NegligibleSupport = 1e-13;

// How often the search looks at the cancel flag, in remainders followed.
constexpr uint64_t CancelPoll = 1024;

// The unit vectors u of the hull's support function, over half a turn: the hull is symmetric
// about 0, so |Re(conj(u) z)| <= h(u) tests both u and -u.
struct TDirections {
  std::array<double, 16> Re, Im;
  TDirections() {
    for (size_t m = 0; m < Re.size(); ++m) {
      Re[m] = std::cos(std::numbers::pi * double(m) / double(Re.size()));
      Im[m] = std::sin(std::numbers::pi * double(m) / double(Re.size()));
    }
  }
};

const TDirections& UnitVectors() {
  static const TDirections directions;
  return directions;
}

// One remainder on the search's path: z / b, and the digits still to try after it, in order.
struct TFrame {
  double QRe, QIm;
  std::array<int8_t, 3> Digits;
  uint8_t Next, Count;
};

// The digits whose remainders z / b + c lie in the hull, the one nearest 0 first.
void Branch(TFrame& f, const TLocusRules& rules, double slack) {
  const unsigned inside = rules.DigitsInHull(f.QRe, f.QIm, slack);
  // By |Re(z / b) + c|: the nearest of 0 and -sign(Re) first, c = sign(Re) last.
  const int8_t away = f.QRe < 0 ? -1 : 1;
  const bool zeroFirst = std::abs(f.QRe) <= 0.5;
  const std::array<int8_t, 3> order{int8_t(zeroFirst ? 0 : -away), int8_t(zeroFirst ? -away : 0),
                                    away};
  f.Next = f.Count = 0;
  for (const int8_t c : order)
    if (inside >> (c + 1) & 1) f.Digits[f.Count++] = c;
}

}  // namespace

TLocusRules::TLocusRules(double bRe, double bIm, double pixel) {
  const double r2 = bRe * bRe + bIm * bIm;
  const double modulus = std::sqrt(r2);
  InvRe = r2 > 0 ? bRe / r2 : 0;
  InvIm = r2 > 0 ? -bIm / r2 : 0;
  Coarsest = CoarsestShare * modulus / (1.0 - modulus);
  SlackOf[0] = FirstSlack(pixel);
  for (size_t k = 1; k < SlackOf.size(); ++k)
    SlackOf[k] =
        SlackOf[k - 1] < Coarsest ? std::min(Coarsest, SlackOf[k - 1] / modulus) : Coarsest;
  // The sums in locals, which stay in registers.
  const TDirections& u = UnitVectors();
  std::array<double, 16> h{};
  const double tail = VisitPowers(bRe, bIm, 1, NegligibleSupport, [&](double re, double im) {
#pragma GCC unroll 16
    for (size_t m = 0; m < h.size(); ++m) h[m] += std::abs(u.Re[m] * re + u.Im[m] * im);
  });
  for (size_t m = 0; m < h.size(); ++m) Support[m] = h[m] + tail;
}

bool TLocusRules::InHull(double re, double im, double slack) const {
  const TDirections& u = UnitVectors();
  bool inside = true;
  for (size_t m = 0; m < Support.size(); ++m)
    inside &= std::abs(u.Re[m] * re + u.Im[m] * im) <= Support[m] + slack;
  return inside;
}

unsigned TLocusRules::DigitsInHull(double re, double im, double slack) const {
  const TDirections& u = UnitVectors();
  bool minus = true, zero = true, plus = true;
  for (size_t m = 0; m < Support.size(); ++m) {
    const double p = u.Re[m] * re + u.Im[m] * im, h = Support[m] + slack;
    minus &= std::abs(p - u.Re[m]) <= h;
    zero &= std::abs(p) <= h;
    plus &= std::abs(p + u.Re[m]) <= h;
  }
  return unsigned(minus) | unsigned(zero) << 1 | unsigned(plus) << 2;
}

int LocusDepth(double bRe, double bIm, int depth, double pixel, const std::atomic<bool>* cancel,
               uint64_t budget) {
  const double r2 = bRe * bRe + bIm * bIm;
  if (r2 > 1.0) return 0;
  if (r2 >= 0.5) return depth;
  // The hull's support in the direction of 1 is at most the sum of the |b|^j, |b| / (1 - |b|),
  // give or take the rounding of its terms: when that is short of 1, so is the hull.
  const double modulus = std::sqrt(r2);
  if ((modulus / (1.0 - modulus) + FirstSlack(pixel)) * (1.0 + 1e-12) < 1.0) return 0;
  const TLocusRules rules(bRe, bIm, pixel);
  if (!rules.InHull(1.0, 0.0, rules.Slack(0))) return 0;

  // frames[k] holds the remainder after k steps: on the stack for the first ones, on the heap
  // for a deep search, all at once and never moved (the memory is touched only as deep as
  // the search goes).
  constexpr int LocalFrames = 64;
  std::array<TFrame, LocalFrames> local;
  std::unique_ptr<TFrame[]> heap;
  TFrame* frames = local.data();
  frames[0] = {1.0, 0.0, {}, 0, 0};
  rules.Divide(frames[0].QRe, frames[0].QIm);
  Branch(frames[0], rules, rules.Slack(1));

  int best = 0;  // the most steps a sequence has survived
  int top = 0;   // the steps of the remainder on top of the stack
  uint64_t followed = 0;
  for (;;) {
    if (top + 1 == LocalFrames && !heap) {
      heap = std::make_unique_for_overwrite<TFrame[]>(size_t(depth));
      std::copy(local.begin(), local.end(), heap.get());
      frames = heap.get();
    }
    TFrame& f = frames[top];
    if (f.Next == f.Count) {
      if (top == 0) return best;
      --top;
      continue;
    }
    const int step = top + 1;
    if (step > best) {
      best = step;
      if (best == depth) return depth;
    }
    if (++followed > budget) return LocusUndecided;
    if (followed % CancelPoll == 0 && cancel && cancel->load(std::memory_order_relaxed))
      return LocusCancelled;
    TFrame& g = frames[step];
    g.QRe = f.QRe + f.Digits[f.Next++];
    g.QIm = f.QIm;
    rules.Divide(g.QRe, g.QIm);
    Branch(g, rules, rules.Slack(step + 1));
    top = step;
  }
}
