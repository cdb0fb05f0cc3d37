#pragma once
#include <cmath>
// Arithmetic of the square 2048 x 2048 world that wraps on both axes, and the
// extent of the 480 x 480 play view. It holds no state: where the view stands
// is a WorldView's.
//
// fold(d), the wrap of a difference: d - 2048 when d > 1024, d + 2048 when
// d < -1024, otherwise d. Applied once, it maps (-3072, 3072] into
// [-1024, 1024], both ends included.
class WorldGeometry {
public:
    static constexpr double WorldSize = 2048.0;
    static constexpr double HalfWorld = 1024.0;
    static constexpr double ViewSize = 480.0;
    static constexpr double QuarterTurn = 1.570796327;

    static double Fold(double d)
    {
        if (d > HalfWorld)
            return d - WorldSize;
        if (d < -HalfWorld)
            return d + WorldSize;
        return d;
    }

    // fold(b - a); the two are identical.
    static double WrappedDeltaX(double a, double b) { return Fold(b - a); }
    static double WrappedDeltaY(double a, double b) { return Fold(b - a); }
    // fold(x1 - x2)^2 + fold(y1 - y2)^2.
    static double WrappedDistanceSquared(double x1, double y1, double x2, double y2);
    // |fold(x2 - x1)| <= r and |fold(y2 - y1)| <= r.
    static bool WithinWrappedBox(double x1, double y1, double x2, double y2, double r);
    // A coordinate moved by d and wrapped once.
    static double WrapAdd(double a, double d) { return Fold(a + d); }
    // The heading of the vector (dx, dy): 0 along +y, growing clockwise towards
    // +x; not folded, so within QuarterTurn -/+ pi.
    static double DirectionOf(double dy, double dx);

    // The signed turn from heading b to heading a, in [-pi, pi]: each brought
    // into [0, 2pi) by whole turns of 6.283185307 first (non-finite input
    // gives 0).
    static double SignedAngleDifference(double a, double b)
    {
        if (!std::isfinite(a) || !std::isfinite(b))
            return 0.0;
        a = FoldTurn(a);
        b = FoldTurn(b);
        const double d = a - b;
        if (d > 3.141592654)
            return d - 6.283185307;
        if (d < -3.141592654)
            return d + 6.283185307;
        return d;
    }
    // The unsigned angle between two headings, in [0, pi].
    static double AngleDifference(double a, double b)
    {
        const double d = SignedAngleDifference(a, b);
        return d < 0.0 ? -d : d;
    }

    // True when the circle of radius r at (sx, sy) overlaps the play view.
    static bool IsOnScreen(double sx, double sy, double r);

private:
    static double FoldTurn(double a)
    {
        // Far angles are first brought near by whole turns so the loops stay short.
        if (a >= 65536.0 || a <= -65536.0)
            a = std::fmod(a, 6.283185307);
        while (a < 0.0)
            a += 6.283185307;
        while (a >= 6.283185307)
            a -= 6.283185307;
        return a;
    }
};
