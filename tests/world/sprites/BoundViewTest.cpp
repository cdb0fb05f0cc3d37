// What draws in the world goes through the view it is bound to: the same
// object lands where each view puts it, and draws nothing bound to none.
#include "game/General.h"
#include "platform/WorldView.h"
#include "world/effects/Aura.h"
#include "world/effects/Particle.h"
#include "world/sprites/BaseSprite.h"

#include "support/SpriteDrawRecorder.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Uses the GL fixture because both the sheet and the draw recorder need its renderer.
class BoundViewTest : public worldtest::WorldGlTest {};

// One kind that draws in the world, started at (x, y) with the given image.
struct Drawer {
    // Lets one loop run the same checks on unrelated classes. Start must leave the object active
    // and ready to draw, but not bound to a view.
    virtual ~Drawer() = default;
    virtual bool Start(VideoTimer& timer, SpriteImage& image, double x, double y) = 0;
    virtual void Bind(const WorldView& view) = 0;
    virtual void Draw() = 0;
};

struct SpriteDrawer : Drawer {
    BaseSprite sprite;
    bool Start(VideoTimer& timer, SpriteImage& image, double x, double y) override
    {
        // Altitude 0 puts the sprite on the ground, where it draws at full scale and its shadow
        // has no offset.
        if (!sprite.Initialize(&timer, &image, 0.0, 0.0))
            return false;
        sprite.SetPlacement(x, y, 0.0);
        return true;
    }
    void Bind(const WorldView& view) override { sprite.BindView(view); }
    void Draw() override { sprite.Draw(); }
};

// Starts and binds like the plain sprite; the draw call alone differs.
struct ShadowDrawer : SpriteDrawer {
    void Draw() override { sprite.DrawShadow(); }
};

struct ParticleDrawer : Drawer {
    General general;
    Particle particle;
    bool Start(VideoTimer& timer, SpriteImage& image, double x, double y) override
    {
        if (!particle.Initialize(&general, &timer, &image))
            return false;
        particle.Start(&image, Particle::KindSmoke, x, y, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 10.0);
        // The particle's own state is the answer, so a start that did not take effect fails the
        // test before drawing.
        return particle.IsActive();
    }
    void Bind(const WorldView& view) override { particle.BindView(view); }
    void Draw() override { particle.Draw(); }
};

struct AuraDrawer : Drawer {
    General general;
    Aura aura;
    bool Start(VideoTimer& timer, SpriteImage& image, double x, double y) override
    {
        if (!aura.Initialize(&general, &timer, &image))
            return false;
        aura.Start(&image, 0, x, y, 1.0, 1.0, 0.0, 0.0, 10.0);
        // One update runs before the state is read, so an aura that ended in its first update
        // would be reported as not started.
        aura.Update();
        return aura.IsActive();
    }
    void Bind(const WorldView& view) override { aura.BindView(view); }
    void Draw() override { aura.Draw(); }
};

} // namespace

TEST_F(BoundViewTest, EachKindDrawsThroughItsOwnViewAndNothingWithoutOne)
{
    SpriteImage image;
    ASSERT_TRUE(worldtest::LoadSheet(m_gl.GetRenderer(), image, 5100, 8, 8, 1));
    VideoTimer timer = worldtest::FixedTimer();
    // Its centre is left at the default, the world origin.
    WorldView near;
    near.SetHalfSize(240.0, 240.0);
    WorldView across;
    across.SetHalfSize(240.0, 240.0);
    across.SetCenter(100.0, -50.0);

    struct Case {
        const char* name;
        Drawer* drawer;
    };
    SpriteDrawer sprite;
    ShadowDrawer shadow; // grounded: the shadow lies right under the sprite
    ParticleDrawer particle;
    AuraDrawer aura;
    const Case cases[] = {{"sprite", &sprite}, {"shadow", &shadow}, {"particle", &particle}, {"aura", &aura}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.drawer->Start(timer, image, 20.0, 30.0));
        // A fresh recorder for each kind; Take also empties it, so every later Take holds just the
        // draws since the one before.
        SpriteDrawRecorder recorder(m_gl.GetRenderer());
        c.drawer->Draw();
        EXPECT_TRUE(recorder.Take().empty()) << "drawn with no view";

        c.drawer->Bind(near);
        c.drawer->Draw();
        std::vector<SpriteDrawRecorder::Draw> d = recorder.Take();
        ASSERT_EQ(d.size(), 1u);
        // Screen position is world minus centre plus half size: 20 - 0 + 240 = 260 and 30 - 0 +
        // 240 = 270.
        EXPECT_EQ(d[0].x, 260.0);
        EXPECT_EQ(d[0].y, 270.0);

        // The view moved after binding is the one drawn through.
        c.drawer->Bind(across);
        across.SetCenter(120.0, -50.0);
        c.drawer->Draw();
        d = recorder.Take();
        ASSERT_EQ(d.size(), 1u);
        // With the moved centre this is 20 - 120 + 240 = 140. A view copied when it was bound
        // would give 160 from the old centre of 100.
        EXPECT_EQ(d[0].x, 140.0);
        EXPECT_EQ(d[0].y, 320.0);
        // Put back so that the next kind again sees the view move after binding.
        across.SetCenter(100.0, -50.0);
    }
}
