/*
 * Holds the wording of the help, name entry and victory pages and turns a page into file bytes.
 * BuildPages assembles the pages once, with Help filling in the values the help pages share;
 * TextPages keeps the result and hands out the same list on each call. TextPageFile then joins the
 * lines of one page with the line end that LayOutPage splits at. Tags such as "<c2>" are stored as
 * plain text here and get their meaning only when a page is laid out, so a mistyped tag would show
 * up as text.
 */
#include "texts/TextPages.h"

namespace ztext {

namespace {

// Help panel: 23 lines of 16 from y 411 inside the panel (44..428).
constexpr int kHelpLines = 23;
// Name entry: from y 399 down to just above the name field (top at y 144).
constexpr int kNameEntryLines = 14;
// Victory page: from y 411 down to the button row.
constexpr int kVictoryLines = 22;

// Gives a help page its number, 1000 plus the page index, so page 10 becomes 1010, along with the
// 616.0 and the line limit common to the help pages. The lines are taken by value and moved on,
// which spares a second copy of the text.
TextPage Help(int page, std::vector<std::string> lines)
{
    return {1000 + page, 616.0, kHelpLines, std::move(lines)};
}

// Appends the pages in ascending order of number: help 1000 to 1010 at positions 0 to 10, then
// 2000, 3000 and 4000 at positions 11 to 13. Position and number are therefore different things,
// and a new help page belongs before page 2000 if this order is to hold.
std::vector<TextPage> BuildPages()
{
    std::vector<TextPage> pages;
    // 22 lines against a limit of 23. Tags do not carry over a line end, so the second half of
    // step 2 brings its own "<i4>", an indent of 32 against the 16 of "<i2>", which sets it
    // further in than the numbered lines. Across the help pages colour 2 marks the title, colour 1
    // a section heading and colour 6 a closing remark or an item name.
    pages.push_back(Help(0, {
        "<c2>Welcome aboard, pilot!",
        "",
        "The Baron has built a time sifter, a machine that lets him reach into any year of",
        "history and send his air forces there. From the first canvas-and-wire monoplanes to",
        "jets and craft of the future, his squadrons now rule the skies of thirty places",
        "around the world. You and your co-pilot Jen are the only crew fast enough to follow.",
        "",
        "<c1>How a level goes",
        "<i2>1. Read the mission briefing: it names the place, the year and the enemy aircraft.",
        "<i2>2. Shoot down every formation, helicopter and blimp. Ground targets are worth points",
        "<i4>but need not be bombed: the boss comes as soon as the sky is clear.",
        "<i2>3. The Baron's boss machine arrives. Destroy it.",
        "<i2>4. A runway appears. Land on it to finish the level and collect your bonuses.",
        "",
        "The world wraps around: fly off one edge and you come back on the other. Watch the",
        "radar on the side panel to find what is left to fight.",
        "",
        "Each level brings newer aircraft: your own plane is replaced by a better one as the",
        "years go by, and you get new missiles too. On the thirtieth level the Baron himself",
        "waits with the time sifter.",
        "",
        "<c6>Use Previous and Next to page through this help. Good luck up there!",
    }));
    // 21 lines. Items that run over two lines repeat "<i2>" on the second, since a new source line
    // starts again at indent 0. The keys named are the ones to start with, so a change of the
    // default controls has to be followed here. The sixfold fuel burn and the ban on the
    // afterburner while docked are told again on help page 5.
    pages.push_back(Help(1, {
        "<c2>Flying your aircraft",
        "",
        "Your aircraft always flies forward. You steer it by turning left and right; the",
        "view follows it over the sea. Every key can be changed in the keyboard settings,",
        "and a game pad can be set up in the game pad settings. The keys to start with:",
        "",
        "<c1>The actions",
        "<i2>Left and Right Arrow: rotate left and right to turn the aircraft.",
        "<i2>Left Ctrl: fire your guns. Each press fires one volley; holding the key down",
        "<i2>fires no more, so tap it again and again to keep the bullets coming.",
        "<i2>Space: drop a bomb on the target under the sight ahead of you.",
        "<i2>X: launch a missile. It finds the nearest target ahead of you by itself.",
        "<i2>Left Shift: strafe. While it is held, the turning keys slide the aircraft",
        "<i2>sideways instead of turning it, so you can keep your guns on a target.",
        "<i2>Up Arrow: the afterburner, a burst of extra speed while it is held. It burns",
        "<i2>fuel up to six times as fast, and it is off while you are docked at the tanker.",
        "<i2>P: pause the game and open the pause screen.",
        "",
        "Tab shows or hides the frame rate while you fly.",
        "",
        "<c6>Tip: keep moving. A target that sits still in front of enemy guns does not last.",
    }));
    // 20 lines, in three sections parted by empty strings, each of which takes up a full line of
    // the page. The two to four missiles per goody are stated again on help page 3, and the rule
    // that ground targets fall only to bombs returns on help page 7, so these need to change
    // together.
    pages.push_back(Help(2, {
        "<c2>Guns, missiles and bombs",
        "",
        "<c1>Guns",
        "Your guns never run dry. Gun power goodies raise your gun power: more guns, some",
        "firing astern, and bullets that weave and circle. The more power you collect,",
        "the wider your spray of bullets becomes.",
        "",
        "<c1>Missiles",
        "Missiles arrive as the years go by: Aimed missiles first, then Seeker missiles,",
        "then Hunter missiles. Launch one with a target ahead of you and in reach: the",
        "missile finds it and flies to it by itself, brackets lock onto it and the",
        "co-pilot's panel shows the lock. Each missile goody adds two to four missiles.",
        "",
        "<c1>Bombs",
        "Bombs are for everything on the ground and on the water: island guns, sea",
        "platforms and gunboats. A bomb takes a second to fall and lands under the sight",
        "ahead of your aircraft, so aim the sight, not the nose. Only a few bombs can",
        "be in the air at once; bomb goodies let you drop more at a time.",
        "",
        "<c6>Tip: bullets cannot touch targets on the ground, and bombs cannot hit aircraft.",
    }));
    // This page is full: 3 opening lines plus 10 goodies at 2 lines each make exactly 23. Another
    // goody, a closing tip or a single line long enough to wrap would exceed the limit. Two tags
    // in a row, as in "<i4><c6>", both take effect because the layout goes on reading tags until
    // none is left. By the time rule given here, a goody on level 3 adds 30 + 2 * 5 = 40 seconds.
    pages.push_back(Help(3, {
        "<c2>Goodies",
        "",
        "Every level starts with goodies drifting over the sea. Fly into them to collect them:",
        "<i4><c6>Extra life",
        "<i4>One more aircraft in reserve. It looks like the plane you fly.",
        "<i4><c6>Missiles",
        "<i4>Adds two to four missiles to your racks.",
        "<i4><c6>Bomb slot",
        "<i4>One more bomb can be in the air at the same time.",
        "<i4><c6>Fuel",
        "<i4>Adds 10 units of fuel, a tenth of a full tank.",
        "<i4><c6>Bonus goody",
        "<i4>Big points, and each one counts towards the bonus at the end of the level.",
        "<i4><c6>Points",
        "<i4>A handful of points, more on later levels.",
        "<i4><c6>Shields",
        "<i4>Restores a tenth of your full shields.",
        "<i4><c6>Time",
        "<i4>Adds 30 seconds to the level clock, and 5 more for each level after the first.",
        "<i4><c6>Gun power",
        "<i4>Raises your gun power by one level: more guns and weaving bullets as it grows.",
        "<i4><c6>Refill",
        "<i4>Tops up whichever is lowest: shields, fuel or time.",
    }));
    // 18 lines. The two hits described here correspond to messages 20 (damaged) and 10 to 19
    // (destroyed) in the string lists. The reset of the bonus goody count is the counterpart of
    // help page 8, which counts the goodies collected since the last one was shot.
    pages.push_back(Help(4, {
        "<c2>Do not shoot the goodies!",
        "",
        "Goodies drift slowly over the sea until you pick them up, and your bullets",
        "hit them just like enemies.",
        "",
        "<i2>The first hit arms a goody: it flashes, and Jen will let you know what she",
        "<i2>thinks of your aim.",
        "<i2>A second hit destroys it, and whatever it held is lost for good.",
        "",
        "A destroyed bonus goody also sets your count of bonus goodies back to zero,",
        "which lowers the bonus you receive when you land.",
        "",
        "<c1>Tips",
        "<i2>Stop firing when a goody is in your line of fire, or strafe around it.",
        "<i2>Goodies are worth a detour: fuel and shields can save the level.",
        "<i2>The refill goody always gives you what you are shortest of.",
        "",
        "<c6>Points goodies give more on later levels, so collect every one you see.",
    }));
    // 20 lines. The docking steps go with messages 22 to 25: undocked, tank full, tanker
    // approaching and too fast to dock. The tanker bonus is the one labelled "No tanker needed" on
    // the bonus screen.
    pages.push_back(Help(5, {
        "<c2>Fuel and the tanker",
        "",
        "Your aircraft burns fuel all the time; the needle on the side panel shows how much",
        "is left. When the tank drops to a quarter, Jen calls the tanker and it flies in.",
        "",
        "<c1>Docking",
        "<i2>Find the tanker on the radar and fly into the circle behind it.",
        "<i2>Line up with it and keep your speed normal: no afterburner while docking.",
        "<i2>The tanker pulls you in and starts pumping. Hold steady until the tank is full.",
        "<i2>Steer out of the hold if you need to break away early.",
        "",
        "The afterburner burns fuel up to six times as fast, and it is off while you are",
        "docked. If the fuel runs very low while the tanker is out, you will hear about it.",
        "Run completely dry and your pilot has to bail out, which costs you the aircraft.",
        "",
        "<c1>Tanker bonus",
        "Finish a level without needing the tanker and you earn a bonus that grows with",
        "every level. Fuel goodies help you earn it.",
        "",
        "<c6>Tip: refuel between fights, not in the middle of one.",
    }));
    // 22 lines, which leaves room for one more. The three mines are indented items, while the
    // sentence after them has no tag and so returns to the left edge, as it applies to all three.
    pages.push_back(Help(6, {
        "<c2>Enemies in the air",
        "",
        "<c1>Formations",
        "The Baron's fighters fly in formations of the level's aircraft types. All of them",
        "shoot, and from the eleventh level on they fire missiles too. The large aircraft",
        "of a level take much more punishment than the small ones. Formations split up",
        "when you break into them.",
        "",
        "<c1>Helicopters and blimps",
        "Helicopters wander about in slow turns and fire bullets and missiles at you.",
        "Blimps are slow and tough and carry guns of their own. All of them must be",
        "brought down before the boss comes out.",
        "",
        "<c1>Air mines",
        "<i2>The nasty floater drifts slowly through the sky.",
        "<i2>The evil bouncer bounces about where you least expect it.",
        "<i2>The vicious zipper darts around at high speed.",
        "Bullets bounce off mines, but one missile destroys any of them. Flying into one hurts.",
        "",
        "<c1>Enemy missiles",
        "Enemy missiles chase your aircraft until their fuel runs out. Shoot them down, or",
        "turn hard and let them fall into the sea.",
    }));
    // 21 lines. The island and sea weapons are named in the order of the land and sea kinds in the
    // briefing lines: gun, flak, tracking gun, missile. The 400 points for a sailboat also appear
    // in message 28, so the figure has to be changed in both places.
    pages.push_back(Help(7, {
        "<c2>Targets on the ground and at sea",
        "",
        "<c1>Island installations",
        "From the third level on, the islands are armed: spinning gun and flak turrets that fire",
        "at you after a warning glow, tracking twin guns that turn to follow you, and",
        "missile launchers. Bullets cannot touch them: only bombs will do.",
        "",
        "<c1>Sea platforms",
        "From the fourth level on, gun and flak platforms stand in the open sea; tracking",
        "gun rigs and missile rigs join them later. They fight like the island guns and",
        "sink when you bomb them.",
        "",
        "<c1>Gunboats",
        "Small, medium and large gunboats sail the sea and shoot at you when you come",
        "close. Bomb them before they get the chance.",
        "",
        "<c1>Sailboats",
        "Sailboats are harmless civilians. Sinking one costs you 400 points, so keep your",
        "bombs to yourself when a white sail is under the sight.",
        "",
        "<c6>Tip: the sight shows where the bomb will land. Line it up and release early.",
    }));
    // 21 lines. The four bonus items use the labels of the bonus screen word for word and in the
    // same order, entries 1 to 4 of BonusLines; renaming a label there calls for the same change
    // here.
    pages.push_back(Help(8, {
        "<c2>The boss, the runway and your bonus",
        "",
        "When every formation, helicopter and blimp is gone, the Baron sends out the boss",
        "of the level: a huge flying machine bristling with turrets. It fires from every",
        "side, hurls shells at you and talks back, too. Pound it with your guns and",
        "missiles: its turrets fall silent one by one as it weakens, until it breaks apart.",
        "",
        "Once the boss is down, the runway appears. Line up with it and fly over it to land,",
        "without the afterburner; you can touch down from either end. The level is over",
        "when you are down.",
        "",
        "<c1>The bonus screen",
        "<i2>Shooting accuracy: the more of your bullets hit, the bigger the bonus.",
        "<i2>Time to spare: every second left on the level clock is worth points.",
        "<i2>Bonus goodies: each one collected since you last shot one adds to it.",
        "<i2>No tanker needed: awarded when you finished without the tanker.",
        "",
        "From the bonus screen you can go on to the next level, pause, or save your game",
        "to carry on later from the Load Game screen.",
        "",
        "<c6>Tip: the time bar shows the level clock. Running out costs you only the time bonus.",
    }));
    // 20 lines. The order told here, guns first and then the open hull, is the one behind messages
    // 35 and 36, where the time sifter appears and later opens. The remark on the full tank and
    // the shields that carry over concerns every level, not just the last.
    pages.push_back(Help(9, {
        "<c2>The Baron and his time sifter",
        "",
        "On the last level the boss is not the end: once it is down, the Baron himself",
        "arrives with the time sifter, the machine behind the whole invasion. It is far",
        "bigger than any boss and guarded by rows of guns.",
        "",
        "<c1>How to break it",
        "<i2>Its guns turn to follow you and fire whenever they point at you: keep moving.",
        "<i2>Only bombs can hurt it. Bomb out its guns one by one: while any of them stands,",
        "<i2>the hull cannot be harmed.",
        "<i2>When the last gun is gone, the time sifter lies open. Then bomb its hull until",
        "<i2>it breaks apart.",
        "",
        "Destroy the time sifter, land on the runway, and history is safe again.",
        "",
        "<c1>About the Baron",
        "The Baron likes to talk. When things go quiet he taunts you over the radio, and",
        "he gets very cross when you break his toys. Don't let him get to you.",
        "",
        "<c6>Tip: each level starts with a full tank, but your shields carry over. Keep them up.",
    }));
    // 18 lines. The five difficulty names are spelled out in the text, so a renamed or added level
    // of difficulty has to be entered by hand. The radar, the gauges and Jen's face wrap onto a
    // second source line or stand alone, and each such line has its own "<i2>".
    pages.push_back(Help(10, {
        "<c2>The side panel and settings",
        "",
        "<c1>The side panel",
        "<i2>Radar: you are at the centre; enemies, the tanker, installations, boats,",
        "<i2>goodies, helicopters and blimps show as coloured dots.",
        "<i2>Bar charts: shields, fuel and the level time left.",
        "<i2>Gauges: the fuel needle, full at the top and empty at the bottom, and the shield ring.",
        "<i2>Jen's face: your co-pilot reacts to what happens. When the Baron speaks, his",
        "<i2>face takes over the panel.",
        "",
        "<c1>Settings",
        "<i2>Difficulty: Trivial, Easy, Medium, Challenging or Diabolical. Each has its own",
        "<i2>table of top scores.",
        "<i2>Graphics: lower the detail if the game runs slowly on your machine.",
        "<i2>Volumes: effects, speech, engines and music each have their own level.",
        "<i2>Keyboard and game pad: choose the controls for every action.",
        "",
        "<c6>The top ten scores of each difficulty are kept in the Top Aces tables.",
    }));
    // Built directly instead of through Help, because the number, the 608.0 and the line limit all
    // differ from those of a help page. Its 7 lines stay well within the 14 that end above the
    // name field.
    pages.push_back({2000, 608.0, kNameEntryLines, {
        "<c2>Game over - but what a flight!",
        "",
        "Your score has earned a place among the top aces. The Baron still holds the",
        "skies, but the pilots who come after you will know your name.",
        "",
        "Type the name you want on the scoreboard below, then press Okay.",
        "Choose No way! if you would rather stay anonymous.",
    }});
    // Also 7 of 14 lines. The closing instruction is word for word that of page 2000, so the two
    // should be edited together.
    pages.push_back({3000, 608.0, kNameEntryLines, {
        "<c2>Congratulations, you beat the Baron!",
        "",
        "The time sifter lies at the bottom of the sea and every year of history is",
        "back where it belongs. You flew from the first monoplanes to the fighters of",
        "the future, and your score is one of the best ever recorded.",
        "",
        "Type the name you want on the scoreboard below, then press Okay.",
    }});
    // 15 of 22 lines. "<fL>" selects font 0 for the heading alone; the next line falls back to the
    // page's default font. The two empty strings after it are two blank lines, and the last two
    // lines each carry "<c1>" because colour does not pass a line end either.
    pages.push_back({4000, 608.0, kVictoryLines, {
        "<fL>Victory!",
        "",
        "",
        "The time sifter is destroyed and the Baron's invasion is over.",
        "",
        "Across thirty places and centuries of flight his squadrons have fallen,",
        "his flying fortresses lie on the sea floor and his time machine is scrap.",
        "",
        "The canvas biplanes, the wartime fighters, the jets and the craft of the",
        "future can all go home to their own years now.",
        "",
        "<c2>Jen and the whole crew salute you, ace.",
        "",
        "<c1>But keep your engine warm.",
        "<c1>Somewhere, sometime, the Baron is already planning his return...",
    }});
    return pages;
}

} // namespace

const std::vector<TextPage>& TextPages()
{
    // BuildPages runs on the first call only. The list then lives until the program ends, so
    // references to it and to its pages stay valid, and being const it cannot be altered by a
    // caller.
    static const std::vector<TextPage> pages = BuildPages();
    return pages;
}

std::string TextPageFile(const TextPage& page)
{
    std::string out;
    // Ends each line, the last included, with a carriage return, unlike the string lists, which
    // use a line feed: LayOutPage breaks only at the former. The final one adds no empty record,
    // since the layout steps over it and is then at the end of the page. An empty string becomes a
    // lone carriage return and so one blank record; 15 lines thus give 15 records as long as none
    // of them wraps.
    for (const std::string& l : page.lines) {
        out += l;
        out += '\r';
    }
    return out;
}

} // namespace ztext
