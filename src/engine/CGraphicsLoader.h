#pragma once
// Fills the game's images from the numbered sprite sheet files: once at
// start-up every image that stays the same while the program runs, and at the
// start of every level the images that change with the level or with chance
// (the island set, the enemy aircraft, the boss, the tanker and the radar
// images built from them). Each step stops at its first failed image; the
// images loaded before it stay loaded. The world's images are loaded by the
// world's own loader (WorldImageLoader): its steps run first, each traced by
// its name, then the steps of the table here.
#include "world/ImageLoadStep.h"
#include "world/WorldImageLoader.h"

struct Assets;
class General;
class Renderer;

class CGraphicsLoader {
public:
    // The loader fills the given images, their textures made through the
    // renderer; the level's images follow the game's level.
    CGraphicsLoader(Assets& assets, const General& general, Renderer& renderer);
    CGraphicsLoader(const CGraphicsLoader&) = delete;
    CGraphicsLoader& operator=(const CGraphicsLoader&) = delete;

    // The 29 constant steps in order (the world's, then the fonts, the game
    // screen, the HUD, the title screen, the bar charts and the common
    // interface); false at the first failed step.
    bool LoadConstantGraphics();
    // The five level steps in order (the world's, then the radar images);
    // two draws from the shared seed (the island type, then the tanker
    // variant).
    bool LoadLevelGraphics();

    // The island type picked by the last level load (0..3).
    int GetIslandType() const { return m_world.GetIslandType(); }

private:
    using Step = ImageLoadStep<CGraphicsLoader>;
    static const Step kConstantSteps[];
    static const Step kLevelSteps[];

    Assets& m_assets;
    Renderer& m_renderer;
    WorldImageLoader m_world;
};
