#pragma once
// Table sines and cosines for the moving objects. The two 7200-entry tables
// are shared by every holder; Build fills them once, and the destructor of
// the first holder destroyed frees them again (later lookups give 0, as they
// do before Build).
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

    TrigTable() = default;
    TrigTable(const TrigTable&) = default;
    TrigTable& operator=(const TrigTable&) = default;
    ~TrigTable();

    // Fills the tables the first time; true when they are built.
    static bool Build();
    static bool IsBuilt() { return s_built != 0; }

    static double Sin(double angle);
    static double Cos(double angle);

    // The table index an angle looks up: always within the table; 0 for a
    // non-finite angle.
    static int IndexOf(double angle);

    static constexpr double Pi = std::numbers::pi;
    static constexpr double TwoPi = 2.0 * std::numbers::pi;

private:
    static void Free();

    static unsigned char s_built;
    static double* s_sine;
    static double* s_cosine;
};
