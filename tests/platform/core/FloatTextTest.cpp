/*
 * Checks floatText against a table: at most seven significant digits, no trailing zeros, and an
 * exponent of at least two digits once a number grows too large or too small for plain form.
 */
#include "platform/core/FloatText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FloatTextTest, SevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // The cases sit on either side of each switch: 1234567.9 still fits seven digits and rounds to
    // 1234568, while 0.00001 already needs an exponent.
    const Case cases[] = {
        {30.000002f, "30"},
        {60.000004f, "60"},
        {0.1f, "0.1"},
        {1234567.9f, "1234568"},
        {12345678.0f, "1.234568E+07"},
        {75.0f, "75"},
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {0.0f, "0"},
        {33.333332f, "33.33333"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::floatText(c.value), c.text);
    }
}

}  // namespace
