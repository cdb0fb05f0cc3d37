/*
 * Maps a category number to its folder name; the game-play categories 4 to 8 come last.
 */
#include "media/MusicCategories.h"

const std::array<const char*, 9> MusicCategoryNames = {
    "Interface Songs",   "High Score Songs",  "Game Over Songs",   "Game Won Songs",   "Game Play Songs 1",
    "Game Play Songs 2", "Game Play Songs 3", "Game Play Songs 4", "Game Play Songs 5"};
