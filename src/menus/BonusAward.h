#pragma once
// A completed level's bonuses: accuracy, time left, goodies and the tanker
// left unused, each with its points.
struct BonusAward {
    double accuracy = 0.0; // hits / shots, at most 1
    int accuracyPoints = 0;
    int seconds = 0;       // whole seconds left
    int timePoints = 0;
    int goodies = 0;
    int goodyPoints = 0;
    bool tankerUsed = false;
    int tankerPoints = 0;
};
