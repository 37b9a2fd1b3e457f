#pragma once

#include <limits>

// A bounded integer. Past a limit it either clamps to that limit or, with
// `reset`, jumps back to its initial value. Only the limit on the side of the
// change is tested. Sums are taken in 64 bits, so no amount can overflow the
// value on its way to a limit.
class Counter
{
public:
    static constexpr int UPPER_LIMIT_NULL = 0;
    static constexpr int LOWER_LIMIT_NULL = 0;

    constexpr Counter(int init_value, int upper_limit, int lower_limit, bool reset, bool flip)
        : init_value_(init_value), value_(init_value), upper_limit_(upper_limit),
          lower_limit_(lower_limit), reset_(reset), flip_(flip) {}

    constexpr int value() const { return value_; }
    constexpr void reset() { value_ = init_value_; }

    constexpr Counter& operator+=(int n) { value_ = testValueIncrease(wide(value_) + n); return *this; }
    constexpr Counter& operator-=(int n) { value_ = testValueDecrease(wide(value_) - n); return *this; }
    constexpr Counter& operator++() { return *this += 1; }
    constexpr Counter& operator--() { return *this -= 1; }
    constexpr Counter& operator=(int n) { value_ = testValueIncrease(testValueDecrease(n)); return *this; }
    constexpr int operator+(int n) const { return testValueIncrease(wide(value_) + n); }
    constexpr int operator-(int n) const { return testValueDecrease(wide(value_) - n); }

private:
    int init_value_;
    int value_;
    int upper_limit_;
    int lower_limit_;
    bool reset_;
    [[maybe_unused]] bool flip_; // kept for the constructor's signature; nothing reads it

    static constexpr long long wide(int v) { return v; }
    constexpr int testValueIncrease(long long v) const
    {
        if (v <= upper_limit_)
            return fit(v);
        return reset_ ? init_value_ : upper_limit_;
    }
    constexpr int testValueDecrease(long long v) const
    {
        if (v >= lower_limit_)
            return fit(v);
        return reset_ ? init_value_ : lower_limit_;
    }
    // Only the limit on the side of the change is tested, so a step the other
    // way (a negative amount) may leave int range: it stops at the range's end.
    static constexpr int fit(long long v)
    {
        constexpr long long LOW = std::numeric_limits<int>::min();
        constexpr long long HIGH = std::numeric_limits<int>::max();
        return static_cast<int>(v < LOW ? LOW : (v > HIGH ? HIGH : v));
    }
};
