// The shift-register average of the variometers. Slots are numbered 1..N; a
// sample goes into slot 1, slots N..2 each take the slot before them (so slots
// 1 and 2 both hold the newest sample), slots 1..N-1 are summed and the sum is
// divided by N. A steady input x therefore reads (N-1)/N x. N may change from
// one sample to the next; slots beyond the previous N keep what they last held.
#pragma once

#include <cmath>
#include <cstdint>

#include "contract/numeric.h"

namespace contract {

// A window length outside 1..max_slots would read or write outside the storage;
// it is held to that range.
template <int max_slots>
constexpr int held_window_length(int window_length) {
    return window_length < 1 ? 1 : (window_length > max_slots ? max_slots : window_length);
}

template <int max_slots>
struct ShiftRegister {
    // Slot 0 is never used. Every slot reads 0.0 until first written, in a
    // window declared anywhere, not only in module storage.
    double slots[max_slots + 1] = {};

    void push(double sample, int window_length) {
        slots[1] = sample;
        for (int i = window_length; i >= 2; --i) {
            slots[i] = slots[i - 1];
        }
    }

    // Every slot that does not hold a finite number takes `sample` instead.
    void replace_non_finite(double sample) {
        for (int i = 1; i <= max_slots; ++i) {
            if (!std::isfinite(slots[i])) {
                slots[i] = sample;
            }
        }
    }
};

// Integer mode: a signed 32-bit running sum, truncated toward zero after every
// slot, and an integer division by N. A sum that cannot be an int32 (a slot
// that is not a number or infinite, or a total outside the 32-bit range)
// becomes int32_indefinite (see numeric.h), and the following slots are added
// to that value as to any other.
template <int max_slots>
struct IntegerMovingAverage {
    ShiftRegister<max_slots> window;

    double add(double sample, int window_length) {
        const int n = held_window_length<max_slots>(window_length);
        window.push(sample, n);
        std::int32_t sum = 0;
        for (int i = 1; i <= n - 1; ++i) {
            sum = truncate_to_int32(static_cast<double>(sum) + window.slots[i]);
        }
        return static_cast<double>(sum / n);
    }
};

// Floating mode: the running sum and the division in the precision `Sum`
// (float or double) that the instrument states.
template <typename Sum, int max_slots>
struct FloatingMovingAverage {
    ShiftRegister<max_slots> window;

    Sum add(double sample, int window_length) {
        const int n = held_window_length<max_slots>(window_length);
        window.push(sample, n);
        Sum sum = 0;
        for (int i = 1; i <= n - 1; ++i) {
            sum = static_cast<Sum>(sum + window.slots[i]);
        }
        return sum / static_cast<Sum>(n);
    }
};

}  // namespace contract
