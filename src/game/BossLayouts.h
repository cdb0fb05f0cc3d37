#pragma once
// Where the boss's and the time sifter's turrets sit, and what the boss
// throws. Offsets are in the craft's own frame: dx to the right of its
// heading, dy ahead.
#include <array>
#include <cstdint>

struct TurretMount {
    double dx;
    double dy;
    std::int32_t kind; // 0 gun (small gun on the time sifter), 1 launcher
    std::int32_t reserved;
};

struct BossWeaponRow {
    std::int32_t count; // 8..12
    std::array<TurretMount, 12> mounts;
};

extern const std::array<BossWeaponRow, 11> BossWeaponLayout;
// The projectile kind each boss type throws (type t throws kind t).
extern const std::array<std::int32_t, 11> BossProjectileKindByType;
extern const std::array<TurretMount, 15> TimeSifterWeaponLayout;
