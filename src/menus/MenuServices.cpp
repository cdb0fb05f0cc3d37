/*
 * Passes the controls' requests on to the sound list, the idle clock, the mouse and the face
 * images, and keeps its own counts of sounds and activities.
 */
#include "menus/MenuServices.h"

#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/AsyncInput.h"
#include "platform/VideoTimer.h"

#include <cmath>

void MenuServices::PlaySound(std::int16_t sound)
{
    // Counted even where there is no sound list. A number outside 0..63 is not counted but is
    // still handed to the list.
    if (sound >= 0 && sound < static_cast<std::int16_t>(m_soundCounts.size()))
        ++m_soundCounts[static_cast<std::size_t>(sound)];
    if (sounds)
        sounds->PlaySound(soundList, sound, 1);
}

void MenuServices::NoteUserActivity()
{
    ++m_activities;
    if (lastActivityTime)
        *lastActivityTime = static_cast<std::int32_t>(std::floor(VideoTimer::GetTime()));
}

bool MenuServices::IsMouseButtonDown() const
{
    return m_pressThisFrame || AsyncInput::IsMouseButtonDown();
}

SpriteImage* MenuServices::ControlImage(int kind, int state) const
{
    if (!controlImages || kind < 0 || kind > 17 || state < 0 || state > 2)
        return nullptr;
    // Kind 2 in state 1 is face 3 * 2 + 1 = 7; the highest, kind 17 in state 2, is 53.
    return &controlImages[3 * kind + state];
}

int MenuServices::SoundsPlayed(std::int16_t sound) const
{
    if (sound < 0 || sound >= static_cast<std::int16_t>(m_soundCounts.size()))
        return 0;
    return m_soundCounts[static_cast<std::size_t>(sound)];
}

void MenuServices::ClearCounts()
{
    m_soundCounts.fill(0);
    m_activities = 0;
}
