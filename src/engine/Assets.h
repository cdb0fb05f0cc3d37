#pragma once
// Every image the game draws: the sprites of the world
// kinds (WorldImages, the part the world set-up hands out), the radar's, the
// side panel's and the head-up display's, the title screen's and the common
// interface images. CGraphicsLoader fills them (the
// constant ones at start-up, the per-level ones at each level start); the
// world set-up hands each kind the images it draws. The numbers are the
// sprite numbers in the graphics data.
#include "media/PictureImage.h"
#include "media/SpriteImage.h"
#include "world/WorldImages.h"

#include <array>

struct Assets : WorldImages {
    Assets() = default;
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // Radar images.
    SpriteImage radarObjectImage;                   // 7200, per level
    std::array<SpriteImage, 16> radarIslandImages;  // built per level from the island images
    SpriteImage radarRunwayImage;                   // built from the runway image
    SpriteImage radarBossImage;                     // built from the boss image
    SpriteImage radarTimeSifterImage;               // built from the time sifter image

    // Fonts.
    std::array<SpriteImage, 4> fontSpecialImages; // 17000-17003
    std::array<SpriteImage, 4> fontAlphaImages;   // 17100-17103

    // Game screen and bar charts.
    PictureImage sidePanel;                  // picture 1000
    SpriteImage fuelBarImage;                // 26000
    std::array<SpriteImage, 6> shieldImages; // 26001-26006
    SpriteImage shieldsChartImage;           // 26200
    SpriteImage fuelChartImage;              // 26201
    SpriteImage timeChartImage;              // 26202

    // Head-up display.
    SpriteImage hudBackgroundImage;                // 26406
    SpriteImage jenBaseImage;                      // 26400
    SpriteImage jenNormalImage;                    // 26401
    SpriteImage jenHappyImage;                     // 26402
    SpriteImage jenMadImage;                       // 26403
    SpriteImage jenShockedImage;                   // 26404
    SpriteImage lockOnImage;                       // 26405
    std::array<SpriteImage, 3> baronNormalImages;  // 26407-26409
    std::array<SpriteImage, 3> baronMadImages;     // 26410-26412

    // Title screen.
    SpriteImage titleLogoImage;                  // 27000
    SpriteImage titleJenImage;                   // 27001
    SpriteImage titleJimImage;                   // 27002
    SpriteImage titleJillImage;                  // 27003
    SpriteImage titleJakeImage;                  // 27004
    std::array<SpriteImage, 4> titleCloudImages; // 27005-27008

    // Common interface images.
    std::array<SpriteImage, 54> controlImages;  // 28000 + 3 x control kind + state
    SpriteImage blackSquareImage;               // 28100
    SpriteImage skyGradientImage;               // 28200
    SpriteImage seaGradientImage;               // 28201
    SpriteImage seaWaveImage;                   // 28202
    SpriteImage skyCloudImage;                  // 28203
    std::array<SpriteImage, 16> menuCloudImages; // 28204-28219
    std::array<SpriteImage, 3> gameWinningImages; // 30000-30002
};
