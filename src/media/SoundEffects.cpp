#include "media/SoundEffects.h"

#include "platform/Trace.h"
#include "platform/WorldGeometry.h"

#include <algorithm>
#include <cmath>

SoundList* SoundEffects::GetList(std::int16_t list)
{
    if (list < 0 || list > m_lastList || list >= MaxLists)
        return nullptr;
    return &m_lists[static_cast<std::size_t>(list)];
}

std::uint16_t SoundEffects::AddList(std::int16_t count, std::int16_t first, std::int16_t categoryCount,
                                    const std::int16_t* sizes, bool categorized)
{
    // Four lists at most; a fifth request fails without touching any.
    if (m_lastList + 1 >= MaxLists)
        return NoList;
    SoundList& list = m_lists[static_cast<std::size_t>(m_lastList + 1)];
    if (!list.Initialize(count, first))
        return NoList;
    if (categorized && !list.SetSoundCategorization(categoryCount, sizes)) {
        list.Release();
        return NoList;
    }
    ++m_lastList;
    return static_cast<std::uint16_t>(m_lastList);
}

void SoundEffects::PlaySound(std::int16_t list, std::int16_t sound, std::int32_t priority)
{
    if (SoundList* l = GetList(list))
        l->Play(sound, priority, 0, l->GetVolume());
}

double SoundEffects::PlaySoundFromCategory(std::int16_t list, std::int16_t category, std::int32_t priority)
{
    SoundList* l = GetList(list);
    if (!l)
        return 0.0;
    std::int16_t sound = l->PickSoundFromCategory(category);
    l->Play(sound, priority, 0, l->GetVolume());
    return l->GetDuration(sound);
}

std::int32_t SoundEffects::PanFor(double dx)
{
    double pan = std::trunc(dx * 50.0);
    if (!(pan >= -10000.0)) // also NaN
        return pan > 0.0 ? 10000 : (pan < 0.0 ? -10000 : 0);
    return static_cast<std::int32_t>(std::min(pan, 10000.0));
}

std::int32_t SoundEffects::VolumeFor(std::int32_t listVolume, double distance)
{
    if (!(distance > 100.0))
        return listVolume;
    double v = static_cast<double>(listVolume) - 2000.0 * std::log10(distance / 100.0);
    return static_cast<std::int32_t>(std::clamp(v, -10000.0, 0.0));
}

void SoundEffects::PlaySoundAt(std::uint16_t list, std::int32_t sound, double x, double y, std::int32_t priority)
{
    if (list > 0x7FFF)
        return;
    SoundList* l = GetList(static_cast<std::int16_t>(list));
    if (!l || sound < 0 || sound >= l->GetSoundCount())
        return;
    double lx = m_listenerX ? m_listenerX(m_listener) : 0.0;
    double ly = m_listenerY ? m_listenerY(m_listener) : 0.0;
    double dx = WorldGeometry::WrappedDeltaX(lx, x);
    double dy = WorldGeometry::WrappedDeltaY(ly, y);
    std::int32_t pan = PanFor(dx);
    float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    std::int32_t volume = VolumeFor(l->GetVolume(), static_cast<double>(d));
    l->Play(static_cast<std::int16_t>(sound), priority, pan, volume);
}

void SoundEffects::SetVolumeLevel(std::int16_t list, std::uint16_t level)
{
    if (SoundList* l = GetList(list))
        l->SetVolumeLevel(level);
}

std::uint16_t SoundEffects::GetVolumeLevel(std::int16_t list) const
{
    if (list < 0 || list > m_lastList || list >= MaxLists)
        return 0;
    return m_lists[static_cast<std::size_t>(list)].GetVolumeLevel();
}

void SoundEffects::StopAll()
{
    for (SoundList& l : m_lists)
        l.StopAll();
}

void SoundEffects::ReleaseAll()
{
    ZX_TRACE("SoundEffects::ReleaseAll");
    StopAll();
    for (SoundList& l : m_lists)
        l.Release();
}
