#include "platform/TrigTable.h"

#include <cmath>
#include <new>

unsigned char TrigTable::s_built = 0;
double* TrigTable::s_sine = nullptr;
double* TrigTable::s_cosine = nullptr;

TrigTable::~TrigTable()
{
    if (s_built)
        Free();
}

void TrigTable::Free()
{
    delete[] s_sine;
    delete[] s_cosine;
    s_sine = nullptr;
    s_cosine = nullptr;
    s_built = 0;
}

bool TrigTable::Build()
{
    if (s_built)
        return true;
    const double step = 1.0 / EntriesPerRadian;
    s_sine = new (std::nothrow) double[TableSize];
    s_cosine = new (std::nothrow) double[TableSize];
    if (!s_sine || !s_cosine) {
        Free();
        return false;
    }
    double a = 0.0;
    for (int i = 0; i < TableSize; ++i) {
        s_sine[i] = std::sin(a);
        s_cosine[i] = std::cos(a);
        a = a + step;
    }
    s_built = 1;
    return true;
}

int TrigTable::IndexOf(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    if (angle >= FarAngle || angle <= -FarAngle)
        angle = std::fmod(angle, Turn);
    if (angle < 0.0)
        angle = angle - (std::trunc(angle * InverseTurn) - 1.0) * Turn;
    double scaled;
    if (angle < TwoPi) {
        scaled = angle * EntriesPerRadian;
    } else {
        angle = angle - std::trunc(angle * InverseTurn) * Turn;
        scaled = angle * EntriesPerRadian;
    }
    if (!(scaled > 0.0))
        return 0;
    if (scaled >= static_cast<double>(TableSize - 1))
        return TableSize - 1;
    return static_cast<int>(scaled);
}

double TrigTable::Sin(double angle)
{
    if (!s_built)
        return 0.0;
    return s_sine[IndexOf(angle)];
}

double TrigTable::Cos(double angle)
{
    if (!s_built)
        return 0.0;
    return s_cosine[IndexOf(angle)];
}
