/*
 * Checks the motion state of a projectile by writing its fields directly and calling one operation
 * at a time: stepping the animation, folding the position, deriving velocity from heading and
 * speed, and testing for expiry. No timer or image takes part, because times and frame counts are
 * passed in.
 */
#include "world/sprites/ProjectileFlight.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ProjectileFlightTest, TheAnimationFoldsBackPastOrAtTheFrameCountAsTheKindAsks)
{
    using Wrap = ProjectileFlight::FrameWrap;
    struct Row {
        Wrap wrap;
        std::uint16_t frames;
        double start;
        double rate;
        double dt;
        bool advanced;
        double position;
        std::uint16_t frame;
    };
    // The position grows by rate * dt, and a fold subtracts the frame count: 3.5 + 1 = 4.5 becomes
    // 0.5 with four frames. With one frame or none the call returns false and leaves the position
    // alone.
    const Row rows[] = {
        {Wrap::PastEnd, 4, 3.0, 1.0, 1.0, true, 4.0, 3}, // reaching the count: kept, last frame
        {Wrap::AtEnd, 4, 3.0, 1.0, 1.0, true, 0.0, 0},   // reaching the count: folded
        {Wrap::PastEnd, 4, 3.5, 1.0, 1.0, true, 0.5, 0},
        {Wrap::AtEnd, 4, 3.5, 1.0, 1.0, true, 0.5, 0},
        {Wrap::PastEnd, 8, 1.0, 64.0, 0.03125, true, 3.0, 3},
        {Wrap::AtEnd, 1, 0.5, 64.0, 1.0, false, 0.5, 0}, // one frame: nothing runs
        {Wrap::PastEnd, 0, 0.5, 64.0, 1.0, false, 0.5, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "frames " << r.frames << " from " << r.start
                                        << (r.wrap == Wrap::AtEnd ? " at end" : " past end"));
        ProjectileFlight flight;
        flight.framePosition = r.start;
        std::uint16_t frame = 0;
        EXPECT_EQ(flight.AdvanceFrame(r.frames, r.rate, r.dt, r.wrap, frame), r.advanced);
        EXPECT_DOUBLE_EQ(flight.framePosition, r.position);
        EXPECT_EQ(frame, r.frame);
    }
}

TEST(ProjectileFlightTest, APositionOffTheSeaComesBackByOneWorldWidthAndTheVelocityFollowsTheHeading)
{
    ProjectileFlight flight;
    flight.posX = 1024.5;
    flight.posY = -1030.0;
    flight.FoldPosition();
    EXPECT_DOUBLE_EQ(flight.posX, 1024.5 - 2048.0);
    EXPECT_DOUBLE_EQ(flight.posY, -1030.0 + 2048.0);
    // The lower edge itself belongs to the world, so -1024 is not folded.
    flight.posX = -1024.0;
    flight.FoldPosition();
    EXPECT_DOUBLE_EQ(flight.posX, -1024.0);

    flight.heading = 0.0;
    flight.speed = 200.0;
    // Velocity is not updated when heading or speed is assigned; this call derives it. Heading 0
    // points along +y.
    flight.AimVelocity();
    EXPECT_NEAR(flight.velocityX, 0.0, 1e-6);
    EXPECT_NEAR(flight.velocityY, 200.0, 1e-6);

    flight.expiryTime = 2.0;
    EXPECT_FALSE(flight.HasExpired(1.5));
    // Expiry includes the moment itself.
    EXPECT_TRUE(flight.HasExpired(2.0));
}
