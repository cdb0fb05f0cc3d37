/*
 * Throws spinning sparks out around a full circle. SpawnSparks draws the numbers of each spark and
 * passes them to SpawnSpark, which takes a pooled piece and starts it. These draws come before the
 * pool is asked, so a full pool saves only the launch angle that Spark::Start would draw.
 */
#include "world/effects/SparkList.h"

#include "media/SpriteImage.h"
#include "platform/Random.h"

namespace {
constexpr double kTwoPi = 6.283185307;
constexpr double kThreePi = 9.424777961;
} // namespace

void SparkList::SpawnSparks(std::int32_t kind, std::int32_t count, double x, double y,
                            double altitude)
{
    if (kind < 0 || kind >= kKinds)
        return;
    if (count <= 0) {
        // The start direction is drawn even for an empty burst.
        static_cast<void>(Random::NextCopy());
        return;
    }
    const double sector = kTwoPi / static_cast<double>(count);
    double direction0 = Random::RandomRange(0.0, sector);
    for (std::int32_t i = 0; i < count; ++i) {
        const double speed = Random::RandomRange(125.0, 200.0);
        const double spread = Random::RandomRange(0.0, sector);
        // The jitter is at most a fifth of a slice; 10 sparks sit about 0.628 radians apart and
        // stray by under 0.126.
        const double direction = direction0 + 0.2 * spread;
        const double vx = TrigTable::Sin(direction) * speed;
        const double vy = TrigTable::Cos(direction) * speed;
        const double elevation = Random::RandomRange(0.0, 0.2);
        const double sign = Random::RandomSign();
        const double magnitude = Random::RandomRange(kTwoPi, kThreePi);
        const double spin = sign * magnitude;
        SpawnSpark(kind, x, y, vx, vy, altitude, elevation, spin);
        direction0 += sector;
    }
}

void SparkList::SpawnSpark(std::int32_t kind, double x, double y, double vx, double vy,
                           double altitude, double elevation, double spin)
{
    // TakePiece sets the image only once it accepts the kind.
    SpriteImage* image = nullptr;
    if (Spark* spark = TakePiece(kind, image))
        spark->Start(image, x, y, vx, vy, altitude, elevation, spin);
}
