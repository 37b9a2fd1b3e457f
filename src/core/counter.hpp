#pragma once

// A bounded integer. Past a limit it either clamps to that limit or, with
// `reset`, jumps back to its initial value. Only the limit on the side of the
// change is tested.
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

    constexpr Counter& operator+=(int n) { value_ = testValueIncrease(value_ + n); return *this; }
    constexpr Counter& operator-=(int n) { value_ = testValueDecrease(value_ - n); return *this; }
    constexpr Counter& operator++() { return *this += 1; }
    constexpr Counter& operator--() { return *this -= 1; }
    constexpr Counter& operator=(int n) { value_ = testValueIncrease(testValueDecrease(n)); return *this; }
    constexpr int operator+(int n) const { return testValueIncrease(value_ + n); }
    constexpr int operator-(int n) const { return testValueDecrease(value_ - n); }

private:
    int init_value_;
    int value_;
    int upper_limit_;
    int lower_limit_;
    bool reset_;
    bool flip_; // kept for the constructor's signature; nothing reads it

    constexpr int testValueIncrease(int v) const { return v <= upper_limit_ ? v : (reset_ ? init_value_ : upper_limit_); }
    constexpr int testValueDecrease(int v) const { return v >= lower_limit_ ? v : (reset_ ? init_value_ : lower_limit_); }
};
