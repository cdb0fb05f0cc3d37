/*
 * Holds the fixed wording of three string lists and turns a list into file bytes. An entry is
 * known only by its position, so the order of the lines is part of the data: inserting or removing
 * one shifts all that follow. BriefingConversions runs parallel to BriefingLines, and
 * ConversionsOf extracts the same kind of letters from a format, so the two can be compared.
 * StringListFile accepts any of the lists.
 */
#include "texts/StringLists.h"

namespace ztext {

const std::vector<std::string>& MessageLines()
{
    // Built on the first call and shared by later ones. The collected and shot-down messages list
    // the goodies in the same order, so goody k has its texts at k and k + 10: bomb slot at 7 and
    // 17, refill at 9 and 19. The total has to agree with kMessageCount.
    static const std::vector<std::string> lines = {
        // 0-9: goodies collected
        "Gun Power Up!",              // 0 gun power
        "Missiles Loaded!",           // 1 missiles
        "Fuel Tank Filled!",          // 2 fuel
        "Extra Life!",                // 3 extra life
        "Points Goody!",              // 4 points
        "Shields Restored!",          // 5 shields
        "Bonus Goody!",               // 6 bonus points
        "Extra Bomb Slot!",           // 7 bomb slot
        "Time Extended!",             // 8 time
        "Supplies Topped Up!",        // 9 refill
        // 10-19: goodies shot down
        "Gun Power Goody Destroyed!",
        "Missile Goody Destroyed!",
        "Fuel Goody Destroyed!",
        "Extra Life Destroyed!",
        "Points Goody Destroyed!",
        "Shield Goody Destroyed!",
        "Bonus Goody Destroyed!",
        "Bomb Goody Destroyed!",
        "Time Goody Destroyed!",
        "Refill Goody Destroyed!",
        // 20-36: events
        "Goody Damaged - Stop Shooting It!",
        "Goody",
        "Undocked!",
        "Tank Full - Undocking",
        "Tanker Approaching!",
        "Too Fast To Dock - No Boost!",
        "Runway Ahead - Land To Finish!",
        "Air Mine Hit!",
        "Sailboat Sunk! -400",
        "Landing Refused!",
        "Fuel Low!",
        "Fuel Critical!",
        "Warning: Boss Approaching!",
        "Shields Critical!",
        "Out Of Fuel - Bail Out!",
        "The Time Sifter Appears!",
        "Time Sifter Open - Hit It Now!",
    };
    return lines;
}

const std::vector<std::string>& BriefingLines()
{
    static const std::vector<std::string> lines = {
        "Mission Briefing",                            // 0 title
        "Mission %d: %s, %d",                          // 1 level, place, year
        "Clear the skies, then land on the runway.",   // 2
        "Enemy: %s",                                   // 3 aircraft A
        "Enemy: %s",                                   // 4 aircraft B
        "Enemy: %s",                                   // 5 aircraft C
        "You fly the %s",                              // 6 first own aircraft
        "New aircraft: the %s",                        // 7
        "New missiles: %s",                            // 8
        "New: spinning gun turrets on islands",        // 9 land kind 0
        "New: flak turrets on islands",                // 10 land kind 1
        "New: tracking twin guns on islands",          // 11 land kind 2
        "New: missile launchers on islands",           // 12 land kind 3
        "New: gun platforms at sea",                   // 13 sea kind 0
        "New: flak platforms at sea",                  // 14 sea kind 1
        "New: tracking gun rigs at sea",               // 15 sea kind 2
        "New: missile rigs at sea",                    // 16 sea kind 3
        "New: %s gunboats",                            // 17 boats
        "Sailboats about - don't bomb them!",          // 18
        "New: %s helicopters",                         // 19
        "Beware the %s air mine",                      // 20
        "New: %s blimps",                              // 21
    };
    return lines;
}

const std::vector<std::string>& BriefingConversions()
{
    // Entry n describes briefing line n: entry 1 is "dsd" for "Mission %d: %s, %d", entry 17 is
    // "s" for the gunboats. A changed placeholder needs a change here too.
    static const std::vector<std::string> conv = {"",  "dsd", "",  "s", "s", "s", "s", "s", "s", "",  "",
                                                  "",  "",    "",  "",  "",  "",  "s", "",  "s", "s", "s"};
    return conv;
}

const std::vector<std::string>& BonusLines()
{
    static const std::vector<std::string> lines = {
        "Level Complete!",
        "Shooting accuracy",
        "Time to spare",
        "Bonus goodies",
        "No tanker needed",
        "New score",
    };
    return lines;
}

std::string ConversionsOf(const std::string& format)
{
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        // Only the character right after the percent sign is looked at, so "%5d" yields "?" and
        // its d passes as plain text. A percent sign at the very end also yields "?".
        char c = i + 1 < format.size() ? format[i + 1] : '\0';
        out += (c == 'd' || c == 's') ? c : '?';
        ++i;
    }
    return out;
}

std::string StringListFile(const std::vector<std::string>& lines)
{
    std::string out;
    // Line n of the file is entry n of the list. An empty entry still takes a line, a line feed
    // inside an entry would shift the rest, and an empty list gives an empty file.
    for (const std::string& l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

} // namespace ztext
