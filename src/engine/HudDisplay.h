#pragma once
// The head-up display with the speaking co-pilot. Until it is built it
// accepts no speech request and draws nothing.
class HudDisplay {
public:
    HudDisplay() = default;
    bool Say(int /*type*/, double /*delay*/) { return false; }
    bool SayWithReply(int /*type*/, int /*replyType*/, double /*delay*/, double /*replyDelay*/) { return false; }
    void Update() {}
    void Draw() {}
};
