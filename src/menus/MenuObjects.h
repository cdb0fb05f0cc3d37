#pragma once
// The menus' own long-lived objects: the pools of flying sprites and texts
// every menu screen flies its items from, and the title screen's portraits
// and clouds. The start-up object allocates and sets them up at their rows of
// the list allocation and the world set-up once the program has registered
// them with it (CGlobals::SetMenuObjects); they draw with the game objects'
// images and text renderer.
#include "engine/MenuObjectSteps.h"
#include "menus/FlyingSpriteList.h"
#include "menus/FlyingTextList.h"
#include "menus/TitleCharacters.h"

struct GameObjects;

class MenuObjects final : public MenuObjectSteps {
public:
    explicit MenuObjects(GameObjects& objects) : m_objects(objects) {}
    MenuObjects(const MenuObjects&) = delete;
    MenuObjects& operator=(const MenuObjects&) = delete;

    bool AllocateFlyingSprites() override;
    bool AllocateFlyingTexts() override;
    // The title's portraits and clouds, at the start-up and every level.
    bool InitializeTitleCharacters() override;
    // Both pools empty afterwards; every menu screen's set-up runs it too.
    bool InitializeFlyingItems() override;

    FlyingSpriteList flyingSprites;
    FlyingTextList flyingTexts;
    TitleCharacters titleCharacters;

private:
    GameObjects& m_objects;
};
