/*
 * Sets up the menu pools and the title display with the game objects' images and text renderer and
 * the global video timer. Allocation and initialization are separate steps, and each reports its
 * result to the caller as a bool.
 */
#include "menus/MenuObjects.h"

#include "engine/GameObjects.h"
#include "platform/PlatformGlobals.h"
#include "platform/Trace.h"

bool MenuObjects::AllocateFlyingSprites()
{
    return flyingSprites.Allocate(FlyingSpriteList::kCapacity);
}

bool MenuObjects::AllocateFlyingTexts()
{
    return flyingTexts.Allocate(FlyingTextList::kCapacity);
}

bool MenuObjects::InitializeTitleCharacters()
{
    GameObjects& o = m_objects;
    ZX_LOG("Initializing title character display object.");
    // The clouds go in as a bare pointer to the first image, without a count.
    if (!titleCharacters.Initialize(&o.general, &g_VideoTimer, &o.assets.titleLogoImage, &o.assets.titleJenImage, &o.assets.titleJimImage,
                                    &o.assets.titleJillImage, &o.assets.titleJakeImage, o.assets.titleCloudImages.data())) {
        ZX_LOG("Title character display object initialization failed!");
        return false;
    }
    ZX_LOG("Title character display object initialization successful.");
    return true;
}

bool MenuObjects::InitializeFlyingItems()
{
    GameObjects& o = m_objects;
    ZX_LOG("Initializing flying sprite, fader and flying text lists.");
    // Sprites come first: if they fail, the texts are not initialized at all, and the caller gets
    // one false for both pools.
    if (!flyingSprites.Initialize(&g_VideoTimer, &o.assets.shipImages[0])) {
        ZX_LOG("Initializing flying sprite list failed!");
        return false;
    }
    if (!flyingTexts.Initialize(&g_VideoTimer, &o.textRenderer)) {
        ZX_LOG("Initializing flying text list failed!");
        return false;
    }
    ZX_LOG("Flying sprite, fader and flying text list initialization successful.");
    return true;
}
