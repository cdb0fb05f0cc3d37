/*
 * Throws a ring of debris out of one point. The burst cuts the circle into equal sectors, draws a
 * heading, speed, elevation and animation rate for each, and passes them to SpawnPiece, which
 * starts a piece from the pool. The detail level is read again before each piece, so a burst can
 * end partway.
 */
#include "world/effects/DebrisList.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"

namespace {
constexpr double kTwoPi = 6.283185307;
}

int DebrisList::DetailCap(int detailLevel)
{
    switch (detailLevel) {
    case 1:
        return 100;
    case 2:
        return 50;
    case 3:
        return 25;
    default:
        return 0;
    }
}

bool DebrisList::IsAtDetailCap() const
{
    if (!m_general)
        return false;
    const int cap = DetailCap(m_general->GetDetailLevel());
    // The test is strict and runs before a piece is added: at detail 1 the 101st piece still
    // starts and the 102nd does not. A cap of 0 means no detail limit.
    return cap > 0 && static_cast<int>(GetNumberObjects()) > cap;
}

void DebrisList::SpawnDebris(std::uint16_t kind, std::int32_t count, double x, double y,
                             double altitude)
{
    if (count <= 0)
        return;
    const double sector = kTwoPi / static_cast<double>(count);
    double sectorStart = 0.0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (IsAtDetailCap())
            return;
        const double speed = Random::RandomRange(35.0, 100.0);
        const double offset = Random::RandomRange(0.0, sector);
        // With a count of 4 a sector is about 1.571, so the piece with i = 2 heads somewhere in
        // 3.142..4.712.
        const double direction = sectorStart + offset;
        const double vx = TrigTable::Sin(direction) * speed;
        const double vy = TrigTable::Cos(direction) * speed;
        const double angle = Random::RandomUpTo(kTwoPi);
        const double elevation = Random::RandomRange(0.0, 0.5236);
        const double rate = Random::RandomRange(20.0, 80.0);
        const std::int16_t forwards = Random::RandomBelow(2);
        // The sign is drawn apart from the size, so the rate is -80..-20 or 20..80 and not near
        // zero.
        const double fps = forwards == 0 ? -rate : rate;
        SpawnPiece(kind, x, y, vx, vy, angle, altitude, elevation, fps);
        sectorStart += sector;
    }
}

void DebrisList::SpawnPiece(std::uint16_t kind, double x, double y, double vx, double vy,
                            double angle, double altitude, double elevation, double fps)
{
    SpriteImage* image = nullptr;
    if (Debris* piece = TakePiece(kind, image))
        piece->Start(image, x, y, vx, vy, angle, altitude, elevation, fps);
}
