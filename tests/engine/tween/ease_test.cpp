/*
 * Compares every easing curve with a table of values at five points, then checks the two ends,
 * input outside the range, and the conversion between curves and names. The table holds one row
 * per curve and the test walks it, so a new curve needs a new row before this compiles. Rows and
 * sample points are paired by index alone, which makes their order part of the table's meaning.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace Engine {
namespace {

struct EaseCase {
    Ease ease;
    std::array<float, 5> values;  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Closed-form values of the standard curves (back c1 = 1.70158, elastic periods 2π/3 and 2π/4.5,
// bounce 7.5625 / 2.75), worked out independently of the library.
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}},
    {Ease::InSine, {0.01231166f, 0.07612047f, 0.2928932f, 0.6173166f, 0.8435655f}},
    {Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
    {Ease::InOutSine, {0.02447174f, 0.1464466f, 0.5f, 0.8535534f, 0.9755283f}},
    {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
    {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
    {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
    {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f}},
    {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.984375f, 0.999f}},
    {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.9375f, 0.996f}},
    {Ease::InQuart, {0.0001f, 0.00390625f, 0.0625f, 0.3164062f, 0.6561f}},
    {Ease::OutQuart, {0.3439f, 0.6835938f, 0.9375f, 0.9960938f, 0.9999f}},
    {Ease::InOutQuart, {0.0008f, 0.03125f, 0.5f, 0.96875f, 0.9992f}},
    {Ease::InQuint, {1e-05f, 0.0009765625f, 0.03125f, 0.2373047f, 0.59049f}},
    {Ease::OutQuint, {0.40951f, 0.7626953f, 0.96875f, 0.9990234f, 0.99999f}},
    {Ease::InOutQuint, {0.00016f, 0.015625f, 0.5f, 0.984375f, 0.99984f}},
    {Ease::InExpo, {0.001953125f, 0.005524272f, 0.03125f, 0.1767767f, 0.5f}},
    {Ease::OutExpo, {0.5f, 0.8232233f, 0.96875f, 0.9944757f, 0.9980469f}},
    {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.984375f, 0.9980469f}},
    {Ease::InCirc, {0.005012563f, 0.03175416f, 0.1339746f, 0.3385622f, 0.5641101f}},
    {Ease::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f}},
    {Ease::InOutCirc, {0.01010205f, 0.0669873f, 0.5f, 0.9330127f, 0.9898979f}},
    {Ease::InBack, {-0.01431422f, -0.06413656f, -0.0876975f, 0.1825903f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.8174097f, 1.087697f, 1.064137f, 1.014314f}},
    {Ease::InOutBack, {-0.03751855f, -0.09968184f, 0.5f, 1.099682f, 1.037519f}},
    {Ease::InElastic, {0.001953125f, -0.005524272f, -0.015625f, 0.08838835f, -0.25f}},
    {Ease::OutElastic, {1.25f, 0.9116117f, 1.015625f, 1.005524f, 0.9980469f}},
    {Ease::InOutElastic, {0.0003391566f, 0.01196944f, 0.5f, 0.9880306f, 0.9996608f}},
    {Ease::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.5273438f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.4726562f, 0.765625f, 0.9726562f, 0.988125f}},
    {Ease::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.8828125f, 0.97f}},
};

TEST(Ease, EveryCurveMatchesItsClosedFormAndKeepsItsEnds) {
    // This compares counts only: a curve listed twice would hide one that is missing.
    static_assert(std::size(kCases) == kEaseCount, "one row per curve");
    constexpr float kPoints[] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    for (const EaseCase& c : kCases) {
        // Puts the curve's name into each failure message, since the loop would otherwise not tell
        // which row failed.
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // The plain formula does not reach the ends for every curve. InExpo is 2^(10t - 10), which
        // gives about 0.00098 at 0, far beyond this tolerance, so such curves need their ends set
        // exactly.
        EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f);
        // As an example, OutBounce at 0.5 lies in the second arc: 0.5 - 1.5 / 2.75 = -0.04545,
        // squared and times 7.5625 is 0.015625, plus 0.75 gives 0.765625.
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(EvaluateEase(c.ease, kPoints[i]), c.values[i], 2e-6f);
        // Progress outside 0..1 is clamped, so overshooting curves cannot run away.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), EvaluateEase(c.ease, 0.0f));
        // Exact equality works because both inputs become the same progress. Only the input is
        // clamped, not the result: OutBack still passes 1 on its way, with 1.0877 at 0.5.
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), EvaluateEase(c.ease, 1.0f));
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    // The cast relies on the curves being numbered from 0 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        // An empty result compares unequal to any curve, so a failed parse is caught here too.
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // Names are matched with their case, so a lower-case spelling gives no value and not the
    // default curve.
    EXPECT_FALSE(ParseEase("outquad").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace Engine
