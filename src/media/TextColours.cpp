/*
 * Holds red, green and blue fractions, indexed by the tag's digit.
 */
#include "media/TextColours.h"

const std::array<TextColour, 10> TextColours = {{
    {1, 1, 1}, {0.4, 1, 1}, {1, 1, 0}, {1, 0, 1}, {1, 0.5, 0},
    {0.4, 0.7, 1}, {0.3, 1, 0.3}, {1, 0.8, 0.6}, {1, 0, 0}, {0, 0, 1},
}};
