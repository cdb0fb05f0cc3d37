#pragma once
// The depths of the menus' background: far depth, fade start, near depth,
// approach speed (depth units a second) and height scale.
struct MenuBackgroundDepths {
    static constexpr double kFar = 20.0;
    static constexpr double kFadeStart = 15.0;
    static constexpr double kNear = 1.0;
    static constexpr double kApproachSpeed = 10.0;
    static constexpr double kHeightScale = 400.0;
};
