#pragma once
// Fills the world's images (WorldImages) from the numbered sprite sheet
// files: the ones that stay the same while the program runs, and at the
// start of every level the island set, the enemy aircraft, the boss and the
// tanker. Each step writes its progress and failure lines and stops at its
// first failed image; the images loaded before it stay loaded. The engine's
// graphics loader runs these steps from the tables below, in their places
// among its own images; a world without the engine runs them all at once.
#include "world/ImageLoadStep.h"

#include <cstddef>

struct WorldImages;
class General;
class Renderer;

class WorldImageLoader {
public:
    // The loader fills the given images, their textures made through the
    // renderer; the level's images follow the game's level.
    WorldImageLoader(WorldImages& images, const General& general, Renderer& renderer)
        : m_images(images), m_general(general), m_renderer(renderer)
    {
    }
    WorldImageLoader(const WorldImageLoader&) = delete;
    WorldImageLoader& operator=(const WorldImageLoader&) = delete;

    // Every constant step in order and then the blanking circle, and the
    // level's steps in order (two draws from the shared seed: the island
    // type, then the tanker variant); false at the first failed step, whose
    // image has written its failure line (the step's own lines are the
    // engine's).
    bool LoadConstantImages();
    bool LoadLevelImages();

    // The bullet list's weapon display disc (loaded with the game screen).
    bool LoadBlankingCircleGraphics();

    // The island type picked by the last island step (0..3).
    int GetIslandType() const { return m_islandType; }

    using Step = ImageLoadStep<WorldImageLoader>;
    static const Step kConstantSteps[];
    static const std::size_t kConstantStepCount;
    static const Step kLevelSteps[];
    static const std::size_t kLevelStepCount;

private:
    WorldImages& m_images;
    const General& m_general;
    Renderer& m_renderer;
    int m_islandType = 0;
};
