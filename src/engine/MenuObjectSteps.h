#pragma once
// The start-up object's rows for the menus' own objects: the flying sprite
// and text pools, allocated with the other lists, and the title characters
// and the flying item pools, set up with the world. The menus hold those
// objects and carry the rows out; the program registers them with the
// start-up object (CGlobals::SetMenuObjects). Each is false when its step
// failed, having logged why.
class MenuObjectSteps {
public:
    virtual bool AllocateFlyingSprites() = 0;
    virtual bool AllocateFlyingTexts() = 0;
    virtual bool InitializeTitleCharacters() = 0;
    virtual bool InitializeFlyingItems() = 0;

protected:
    ~MenuObjectSteps() = default;
};
