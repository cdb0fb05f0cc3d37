#pragma once
// The level's flight, firing and shield values of the enemy formations, read
// by the formation list at every level and shared by all its formations.
struct FormationParameters {
    double minimumVelocity = 0.0;
    double maximumVelocity = 0.0;
    double minimumYawRate = 0.0;
    double maximumYawRate = 0.0;
    double minimumYawRateChange = 0.0;
    double maximumYawRateChange = 0.0;
    double minimumInitialBulletTime = 0.0;
    double maximumInitialBulletTime = 0.0;
    double minimumReloadBulletTime = 0.0;
    double maximumReloadBulletTime = 0.0;
    double minimumInitialMissileTime = 0.0;
    double maximumInitialMissileTime = 0.0;
    double minimumReloadMissileTime = 0.0;
    double maximumReloadMissileTime = 0.0;
    double flimsyShields = 0.0;
    double smallShields = 0.0;
    double largeShields = 0.0;
};
