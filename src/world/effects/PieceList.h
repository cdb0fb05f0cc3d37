#pragma once
// A chained pool of pieces thrown out of a kill or a hit (debris, sparks):
// each kind has its own image, an array of consecutive sheets, and every
// piece is armed with the same collaborators. The lists differ in their
// bursts, which are their own.
#include "game/LinkedObjectList.h"
#include "media/SpriteImage.h"

#include <cstdint>

class General;
class ParticleList;
class PlayerShip;
class SoundEffects;
class SplashList;
class VideoTimer;

template <class Piece, int Kinds>
class PieceList : public LinkedObjectList<Piece> {
public:
    static constexpr std::int32_t kKinds = Kinds;

    // images points at the sheets, one a kind. False at the first null
    // collaborator (the sounds are the pieces' to check) or a failed piece.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                    SplashList* splashes, ParticleList* particles, std::uint16_t soundList, SoundEffects* sounds)
    {
        m_ready = 0;
        if (!general)
            return false;
        m_general = general;
        if (!ship || !timer || !images || !splashes || !particles)
            return false;
        if (!LinkedObjectList<Piece>::Initialize())
            return false;
        m_images = images;
        for (std::uint16_t i = 0; i < this->GetNumberAllocated(); ++i) {
            Piece* piece = this->GetAllocatedObject(i);
            if (!piece || !piece->Initialize(general, timer, images, splashes, particles, soundList, sounds))
                return false;
        }
        m_ready = 1;
        return true;
    }
    bool IsInitialized() const { return m_ready != 0; }

protected:
    // A free piece for the kind and the kind's image; null for a kind
    // outside 0..Kinds-1, before Initialize or with the pool full.
    Piece* TakePiece(std::int32_t kind, SpriteImage*& image)
    {
        if (kind < 0 || kind >= Kinds || !m_images)
            return nullptr;
        Piece* piece = this->AddObject();
        image = m_images + kind;
        return piece;
    }

    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    SpriteImage* m_images = nullptr;
};
