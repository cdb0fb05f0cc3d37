#pragma once
// The pool of 20 in-world messages and the operations that start them: a
// text of the message table by its number (in that number's colour style), a
// points figure drifting in a random direction, or any text with a style.
#include "game/LinkedObjectList.h"
#include "game/MessageTable.h"
#include "world/effects/Message.h"

#include <cstdint>

class TextRenderer;
class VideoTimer;

class MessageList : public LinkedObjectList<Message> {
public:
    static constexpr std::int32_t kFont = 2;
    static constexpr double kSpeed = 20.0;
    static constexpr int kStyleCount = 4;

    struct Style {
        double red;
        double green;
        double blue;
    };
    // 0 green, 1 blue, 2 yellow, 3 red.
    static constexpr Style kStyles[kStyleCount] = {
        {0.3, 1.0, 0.3}, {0.0, 0.7, 1.0}, {1.0, 1.0, 0.0}, {1.0, 0.0, 0.0}};

    MessageList() = default;

    // Arms the pool and every node; false when nothing is allocated or a
    // collaborator is null.
    bool Initialize(VideoTimer* newTimer, TextRenderer* newRenderer, const MessageTexts* newTable);

    // A free node, or null when all 20 are in use.
    Message* AddMessage() { return AddObject(); }

    // Starts any text (at most 255 characters are kept) in a style 0..3; a
    // style outside that range shows in style 0. Without a free node the
    // message is dropped and only the log tells of it.
    void StartMessage(const char* text, std::int32_t style, double x, double y, double direction);
    // The same, marked as an announcement of the live game (Message).
    void StartAnnouncement(const char* text, std::int32_t style, double x, double y, double direction);
    // Table text `index` (0..36) in its style; an index outside the table or
    // an empty text starts nothing.
    void StartTextMessage(std::int16_t index, double x, double y, double direction);
    // The points as "%d" in style 1, drifting in a direction drawn from the
    // shared sequence (drawn even when no node is free).
    void StartPointsMessage(double x, double y, std::int32_t points);

    // The colour style of a table text.
    static std::int32_t StyleOfIndex(std::int32_t index);

    bool IsListInitialized() const { return m_listInitialized != 0; }

private:
    Message* Begin(const char* text, std::int32_t style, double x, double y, double direction);
    std::uint8_t m_listInitialized = 0;
    VideoTimer* m_timer = nullptr;
    TextRenderer* m_renderer = nullptr;
    const MessageTexts* m_table = nullptr;
};
