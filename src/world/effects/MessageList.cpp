/*
 * Starts floating texts from a fixed pool. The public start methods settle the text, style and
 * direction, and their paths meet in Begin, which takes a node and starts it in the style's
 * colour. Until Initialize has succeeded, Begin takes no node and only logs that the message was
 * dropped.
 */
#include "world/effects/MessageList.h"

#include "platform/Random.h"
#include "platform/Trace.h"

#include <cstdio>

bool MessageList::Initialize(VideoTimer* newTimer, TextRenderer* newRenderer,
                             const MessageTexts* newTable)
{
    if (!LinkedObjectList<Message>::Initialize())
        return false;
    // Stays 0 until the last node is armed, so a failure on the way keeps Begin from taking nodes.
    m_listInitialized = 0;
    if (!newTimer)
        return false;
    m_timer = newTimer;
    if (!newRenderer)
        return false;
    m_renderer = newRenderer;
    if (!newTable)
        return false;
    m_table = newTable;
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i)
        if (!m_objects[i].element.Initialize(m_timer, m_renderer))
            return false;
    m_listInitialized = 1;
    return true;
}

std::int32_t MessageList::StyleOfIndex(std::int32_t index)
{
    switch (index) {
    case 23:
    case 24:
    case 26:
    case 27:
    case 29:
    case 32:
        return 1;
    case 22:
    case 25:
    case 28:
    case 30:
        return 2;
    default:
        break;
    }
    if ((index >= 10 && index <= 19) || index == 21 || index == 31 || index == 33)
        return 3;
    // What is left of the table, 0 to 9, 20 and 34 to 36, shows in style 0, as does a number
    // outside it.
    return 0;
}

void MessageList::StartMessage(const char* text, std::int32_t style, double x, double y,
                               double direction)
{
    Begin(text, style, x, y, direction);
}

void MessageList::StartAnnouncement(const char* text, std::int32_t style, double x, double y, double direction)
{
    // The mark is set after Begin because Message::Start resets the whole flight, the mark
    // included.
    if (Message* message = Begin(text, style, x, y, direction))
        message->SetAnnouncement(true);
}

Message* MessageList::Begin(const char* text, std::int32_t style, double x, double y, double direction)
{
    if (!text)
        return nullptr;
    ZX_TRACE("StartMessage");
    // The text as the message keeps it: at most 255 characters.
    char kept[Message::kTextCapacity];
    int n = 0;
    while (n < Message::kTextCapacity - 1 && text[n] != '\0') {
        kept[n] = text[n];
        ++n;
    }
    kept[n] = '\0';
    // The node is taken after the copy, so the log line for a dropped message can still quote its
    // text.
    Message* message = m_listInitialized ? AddMessage() : nullptr;
    if (!message) {
        ZX_LOGF("Message \"%s\" could not be started.", kept);
        return nullptr;
    }
    const Style& colour = kStyles[(style >= 0 && style < kStyleCount) ? style : 0];
    message->Start(kept, kFont, x, y, colour.red, colour.green, colour.blue, kSpeed, direction);
    ZX_LOGF("Message \"%s\" started successfully.", kept);
    return message;
}

void MessageList::StartTextMessage(std::int16_t index, double x, double y, double direction)
{
    if (index < 0 || index >= kMessageCount || !m_table)
        return;
    const char* text = (*m_table)[index];
    // An empty entry returns before Begin, so it uses no node and writes no log line.
    if (text[0] == '\0')
        return;
    StartMessage(text, StyleOfIndex(index), x, y, direction);
}

void MessageList::StartPointsMessage(double x, double y, std::int32_t points)
{
    // Sixteen bytes are enough for the longest value, -2147483648, with its 11 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(points));
    const double direction = Random::RandomUpTo(6.283185307);
    StartMessage(text, 1, x, y, direction);
}
