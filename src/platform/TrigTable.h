#pragma once
// Table sines and cosines for the moving objects: two 7200-entry tables,
// filled on first use and never changed or freed after that.
#include <numbers>

class TrigTable {
public:
    static constexpr int TableSize = 7200;
    // Entries per radian; the table step is its inverse.
    static constexpr double EntriesPerRadian = 1145.27897;
    static constexpr double InverseTurn = 0.1591549430918953;
    // The whole turn the reduction subtracts (a hair short of two pi).
    static constexpr double Turn = 6.283185307;
    // Angles at least this far from zero are first reduced with fmod, so the
    // subtraction of whole turns keeps its precision.
    static constexpr double FarAngle = 65536.0;

    TrigTable() = delete;

    static double Sin(double angle);
    static double Cos(double angle);
    // Sin(angle) and Cos(angle) from one index computation.
    static void SinCos(double angle, double& sine, double& cosine);

    // The table index an angle looks up: always within the table; 0 for a
    // non-finite angle.
    static int IndexOf(double angle);

    static constexpr double Pi = std::numbers::pi;
    static constexpr double TwoPi = 2.0 * std::numbers::pi;
};
