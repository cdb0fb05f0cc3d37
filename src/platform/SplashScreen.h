#pragma once
// The start-up picture: 640 x 480 pixels in six tiles (two rows of 256, 256
// and 128 pixels wide), drawn centred in the window under the pixel projection
// the start-up sets.
#include "platform/TargaImage.h"

inline constexpr int kSplashTileCount = 6;

extern TargaImage SplashImages[kSplashTileCount];
extern unsigned int SplashTextureNames[kSplashTileCount];

// Loads, converts and uploads the six tiles; stops at the first tile that fails
// (its error text says why), leaving no texture made.
void LoadSplashScreens();
// Draws the six tiles (untextured quads when the textures are missing). No swap.
void DrawSplashPicture();
// DrawSplashPicture, then flush and swap buffers.
void DrawSplashScreen();
// Deletes the six textures, if made.
void ReleaseSplashScreens();
bool SplashTexturesLoaded();
