/*
 * Holds the spoken lines as a table fixed at compile time and hands it out by reference. A line's
 * place in the table is its identity: the sound number is 2000 plus the index and is not stored in
 * the entry. The lines stand in blocks, one block per category, while the sizes of those blocks
 * are kept apart in kSpeechCategorySizes. A compile-time walk over both compares them, so the
 * build stops when table and sizes drift apart. At run time there is nothing to set up and no
 * order of calls to keep.
 */
#include "audio/Speech.h"

namespace zaudio {

namespace {

using V = Voice;

// A line put in or taken out moves the sound numbers of the lines after it: category 2 starts at
// index 3 + 21 = 24, sound 2024, and one more line in category 1 would make that 2025. Such a
// change also needs kSpeechCount and the category's entry in kSpeechCategorySizes changed. Too
// many lines for the array do not compile; too few leave entries at the end with category 0, voice
// JenNormal and a null text, which the check below rejects. Spelling and punctuation shape the
// sound, as espeak-ng speaks from this text.
constexpr std::array<SpeechLine, kSpeechCount> kLines = {{
    // 0: the first shot at a goody arms it
    {0, V::JenMad, "Hey! Stop shooting the goodies, we need those!"},
    {0, V::JenMad, "Watch your aim! That was a goody!"},
    {0, V::JenMad, "Don't shoot it, pick it up!"},
    // 1: a bonus goody collected
    {1, V::JenHappy, "Bonus points! Nice catch!"},
    {1, V::JenHappy, "Ka-ching! That's a fat bonus."},
    {1, V::JenHappy, "Ooh, shiny! More points for us."},
    {1, V::JenHappy, "Got it! Keep them coming."},
    {1, V::JenHappy, "That's the stuff!"},
    {1, V::JenHappy, "Bonus! You're on a roll."},
    {1, V::JenHappy, "Sweet! Straight into the score."},
    {1, V::JenHappy, "Another one for the collection."},
    {1, V::JenHappy, "Yes! Points, points, points!"},
    {1, V::JenHappy, "Lovely grab, pilot."},
    {1, V::JenHappy, "Bonus collected. I like your style."},
    {1, V::JenHappy, "Woo hoo! Jackpot!"},
    {1, V::JenHappy, "Smooth pickup!"},
    {1, V::JenHappy, "That'll look good on the scoreboard."},
    {1, V::JenHappy, "Excellent! The bonus is ours."},
    {1, V::JenHappy, "Nicely done. Grab the next one too!"},
    {1, V::JenHappy, "Score! Literally."},
    {1, V::JenHappy, "Keep this up and we'll need a bigger scoreboard."},
    {1, V::JenHappy, "Ha! The Baron will hate that."},
    {1, V::JenHappy, "Bonus goody in the bag!"},
    {1, V::JenHappy, "Now that's what I call flying!"},
    // 2: fuel very low while the tanker is out
    {2, V::JenShocked, "We're running on fumes! Get to the tanker!"},
    {2, V::JenShocked, "Fuel's almost gone! Find the tanker, now!"},
    {2, V::JenShocked, "The tank is nearly dry! Dock with the tanker!"},
    {2, V::JenShocked, "Fuel critical! The tanker is out there somewhere!"},
    // 3: the aircraft is lost or ditches
    {3, V::JenShocked, "Mayday! We're going down!"},
    {3, V::JenShocked, "Oh no! We've lost the plane!"},
    {3, V::JenShocked, "Bail out! Bail out!"},
    {3, V::JenShocked, "We're hit! I can't hold her!"},
    {3, V::JenShocked, "No, no, no! Not again!"},
    {3, V::JenShocked, "That's it, she's gone! Hang on!"},
    {3, V::JenShocked, "We're going in the drink!"},
    // 4: the air is clear
    {4, V::JenHappy, "The sky is clear! Nice work."},
    {4, V::JenHappy, "That's the last of them up here."},
    {4, V::JenHappy, "Air space clear. Keep your eyes open for the big one."},
    {4, V::JenHappy, "All enemy planes down! Great flying."},
    {4, V::JenHappy, "Clear skies! Now, where is the Baron hiding?"},
    {4, V::JenHappy, "Nothing left in the air. You're amazing."},
    {4, V::JenHappy, "That's every one of them!"},
    {4, V::JenHappy, "Scratch one more squadron!"},
    {4, V::JenHappy, "The air is ours!"},
    {4, V::JenHappy, "They're all gone. Something bigger is coming, I can feel it."},
    {4, V::JenHappy, "Skies clear. Let's mop up the rest."},
    {4, V::JenHappy, "Formation wiped out. Beautiful!"},
    // 5: a level starts
    {5, V::JenHappy, "Here we go! Let's show them what we've got."},
    {5, V::JenHappy, "New skies, same Baron. Let's get him!"},
    {5, V::JenHappy, "Engines good, guns loaded. Let's fly!"},
    {5, V::JenHappy, "Stay sharp, they'll come at us from every side."},
    {5, V::JenHappy, "Another era, another air force. Let's go!"},
    {5, V::JenHappy, "Remember, grab the goodies, don't shoot them!"},
    {5, V::JenHappy, "Keep an eye on the fuel gauge, pilot."},
    {5, V::JenHappy, "All systems green. Happy hunting!"},
    {5, V::JenHappy, "The Baron's been busy here. Let's clean up."},
    {5, V::JenHappy, "Right. There's a runway waiting at the end of this."},
    {5, V::JenHappy, "Wheels up! Let's make history."},
    {5, V::JenHappy, "Ready when you are, ace."},
    {5, V::JenHappy, "Watch the radar. They're out there."},
    {5, V::JenHappy, "Ooh, I love this part. Let's go!"},
    {5, V::JenHappy, "Bombs are ready for anything on the ground."},
    {5, V::JenHappy, "Time to fly. Don't let them get behind us!"},
    // 6: first kind of reply when a boss goes down
    {6, V::JenShocked, "Whoa! Did you hear him? He's furious!"},
    {6, V::JenShocked, "Yikes, that was a big one!"},
    {6, V::JenShocked, "Wow, look at it burn!"},
    {6, V::JenShocked, "He'll be back. He always comes back!"},
    {6, V::JenShocked, "That blast nearly singed my eyebrows!"},
    {6, V::JenShocked, "Oh my! What did he build that thing out of?"},
    {6, V::JenShocked, "Did we really just do that?"},
    {6, V::JenShocked, "Holy smokes! It's raining scrap metal!"},
    {6, V::JenShocked, "Careful, there's debris everywhere!"},
    {6, V::JenShocked, "Goodness, he sounds really angry now."},
    // 7: second kind of reply when a boss goes down
    {7, V::JenHappy, "Ha! Not so tough now, Baron!"},
    {7, V::JenHappy, "Got him! Now let's find the runway."},
    {7, V::JenHappy, "Boss down! Time to head home."},
    {7, V::JenHappy, "That's one flying fortress less."},
    {7, V::JenHappy, "Yes! Take that, Baron!"},
    {7, V::JenHappy, "Woo! The big one is down!"},
    {7, V::JenHappy, "Great shooting! Find the runway and land."},
    // 8: shields below a quarter
    {8, V::JenMad, "Shields are failing! Stop getting hit!"},
    {8, V::JenMad, "Our shields are nearly gone! Be careful!"},
    {8, V::JenMad, "Hey, I'd like to live through this! Watch the shields!"},
    {8, V::JenMad, "Shields critical! Find a shield goody, fast!"},
    {8, V::JenMad, "We can't take much more of this!"},
    {8, V::JenMad, "Quit flying into bullets!"},
    // 9: docked with the tanker
    {9, V::JenNormal, "Docked. Fuel is flowing."},
    {9, V::JenNormal, "We're hooked up. Sit tight while we fill up."},
    {9, V::JenNormal, "Nice docking. Refuelling now."},
    {9, V::JenNormal, "Connected to the tanker. Hold steady."},
    {9, V::JenNormal, "Fuel line attached. Don't wiggle."},
    {9, V::JenNormal, "Docking complete. Filling the tank."},
    {9, V::JenNormal, "Good docking. This will only take a moment."},
    {9, V::JenNormal, "The tanker has us. Topping up."},
    // 10: refuelled, or broken away from the tanker
    {10, V::JenHappy, "All topped up! Back to work."},
    {10, V::JenHappy, "Full tank! Let's go."},
    {10, V::JenHappy, "We're free. The afterburner is ready!"},
    {10, V::JenHappy, "That's plenty. Let's get back in the fight!"},
    // 11: the tanker comes out
    {11, V::JenNormal, "Fuel's getting low. I've called the tanker."},
    {11, V::JenNormal, "The tanker is on its way. Fly into its circle, nice and slow."},
    {11, V::JenNormal, "Tanker's coming. Line up, and no boost."},
    {11, V::JenNormal, "We need fuel. Look for the tanker on the radar."},
    {11, V::JenNormal, "Tanker inbound. Let's dock and fill up."},
    {11, V::JenNormal, "Low on fuel. The tanker will meet us."},
    // 12: reply when the time sifter is destroyed
    {12, V::JenHappy, "So much for your time sifter, Baron! History is safe!"},
    // 13, 14: the closing words of the victory screen
    {13, V::JenHappy, "We did it! The Baron is beaten and history is safe. Take us home, pilot."},
    {14, V::JenNormal, "That was quick. A little too quick. Are you sure nobody cheated?"},
    // 15: the Baron, when the player closes in on his boss
    {15, V::BaronNormal, "So, you have found me. How unfortunate for you."},
    {15, V::BaronNormal, "Welcome to my flying fortress, little pilot."},
    {15, V::BaronNormal, "Come closer. My guns are hungry."},
    {15, V::BaronNormal, "You dare to approach the Baron?"},
    {15, V::BaronNormal, "Ah, a visitor. I shall make this quick."},
    {15, V::BaronNormal, "Your little plane is no match for my machine."},
    {15, V::BaronNormal, "Fly closer, and be turned into scrap."},
    {15, V::BaronNormal, "I have waited centuries for this moment."},
    {15, V::BaronNormal, "Behold the Baron's finest creation!"},
    {15, V::BaronNormal, "You are brave. Brave, and foolish."},
    {15, V::BaronNormal, "Another pilot for my collection."},
    {15, V::BaronNormal, "Turn back now, and I may let you live."},
    {15, V::BaronNormal, "You cannot win. I have seen every ending."},
    {15, V::BaronNormal, "Ha ha ha! Into my sights you fly!"},
    {15, V::BaronNormal, "My fortress has never fallen. Never!"},
    {15, V::BaronNormal, "Let us see how well you dodge."},
    // 16: the Baron, when the player closes in on the time sifter
    {16, V::BaronNormal, "You stand before the time sifter. With it, I rewrite history itself!"},
    // 17: the Baron loses a boss, or starts the time sifter
    {17, V::BaronMad, "No! My beautiful machine!"},
    {17, V::BaronMad, "Curse you, pilot! You will pay for this!"},
    {17, V::BaronMad, "This is not over! Not by a long shot!"},
    {17, V::BaronMad, "Impossible! How could you?"},
    {17, V::BaronMad, "You have made the Baron very angry!"},
    {17, V::BaronMad, "Argh! Then I will build a bigger one!"},
    {17, V::BaronMad, "You think you have won? Fool!"},
    {17, V::BaronMad, "Enough! Now I stop playing games!"},
    {17, V::BaronMad, "You wretched little insect!"},
    {17, V::BaronMad, "You will regret the day you crossed me!"},
    {17, V::BaronMad, "Next time you will not be so lucky!"},
    {17, V::BaronMad, "I will have my revenge! In any century!"},
    {17, V::BaronMad, "Blast you! Blast you to pieces!"},
    {17, V::BaronMad, "You have only made me stronger!"},
    {17, V::BaronMad, "No one defeats the Baron! No one!"},
    {17, V::BaronMad, "Mark my words, pilot. You are finished!"},
    // 18: the time sifter is destroyed
    {18, V::BaronMad, "No! My time sifter! What have you done? Nooo!"},
    // 19: the Baron's taunts when all is quiet
    {19, V::BaronNormal, "Are you still flying around down there?"},
    {19, V::BaronNormal, "I can hear your engine from here, you know."},
    {19, V::BaronNormal, "Tick tock, pilot. Time is on my side."},
    {19, V::BaronNormal, "I have rewritten history before. I will do it again."},
    {19, V::BaronNormal, "Your aircraft looks rather old fashioned."},
    {19, V::BaronNormal, "Do you even know which century you are in?"},
    {19, V::BaronNormal, "I wonder how long your fuel will last."},
    {19, V::BaronNormal, "My pilots are everywhere. You cannot hide."},
    {19, V::BaronNormal, "How boring. Do something interesting."},
    {19, V::BaronNormal, "Is that the best you can do?"},
    {19, V::BaronNormal, "I have been expecting you for a very long time."},
    {19, V::BaronNormal, "Every era belongs to the Baron."},
    {19, V::BaronNormal, "Such a small plane, for such a big sky."},
    {19, V::BaronNormal, "Perhaps you should go home while you still can."},
    {19, V::BaronNormal, "I shall enjoy watching you fall."},
    {19, V::BaronNormal, "Your co-pilot talks too much."},
    {19, V::BaronNormal, "Give up, and I will put you in a museum."},
    {19, V::BaronNormal, "The past, the present, the future. All mine."},
    {19, V::BaronNormal, "You fly like a bicycle with wings."},
    {19, V::BaronNormal, "Hurry up. I have not got all eternity. Oh, wait. I do."},
    {19, V::BaronNormal, "My time sifter grows stronger every minute."},
    {19, V::BaronNormal, "History will not even remember your name."},
    {19, V::BaronNormal, "Have you tried landing? Permanently?"},
    {19, V::BaronNormal, "I see you on my radar, little dot."},
    {19, V::BaronNormal, "My flying fortresses are laughing at you."},
    {19, V::BaronNormal, "Such determination. How tiresome."},
    {19, V::BaronNormal, "One day, all of time will bow to the Baron."},
    {19, V::BaronNormal, "Still alive? How annoying."},
    {19, V::BaronNormal, "You may win a battle, but I own the calendar."},
    {19, V::BaronNormal, "I invented the aeroplane, you know. Twice."},
    {19, V::BaronNormal, "Your fuel gauge looks worried."},
    {19, V::BaronNormal, "Why not take a nice long rest in the sea?"},
    {19, V::BaronNormal, "I will send you back to the stone age."},
    {19, V::BaronNormal, "Ha ha ha ha ha!"},
    {19, V::BaronNormal, "Do not keep me waiting, pilot."},
    {19, V::BaronNormal, "The clock is ticking, and it ticks for me."},
    {19, V::BaronNormal, "Come and find me, if you can."},
    // 20: the co-pilot's reply when the time sifter starts
    {20, V::JenNormal, "That's his time sifter. Knock out its big guns, then hit it where it's open."},
    // 21: the time sifter lies open
    {21, V::JenHappy, "Its big guns are down! It's wide open, hit it now!"},
}};

// Walks the table and the sizes in step: the outer loop gives the category that is due, the inner
// one counts off its lines, and one index runs through the table without a reset. It is constexpr
// so that the static_assert can call it while compiling. The category numbers are all it compares.
// Two lines swapped inside one category, another voice or a changed text pass unnoticed, although
// such a swap exchanges two sound numbers.
constexpr bool CategoriesMatchSizes()
{
    // Index of the next line to check. It lives outside both loops because the blocks lie end to
    // end: after the 3 lines of category 0 it is 3, after the 21 of category 1 it is 24, after the
    // 4 of category 2 it is 28, and so on up to 178 and 179 for the single lines of categories 20
    // and 21.
    int at = 0;
    // A line missing from category 0 shows at index 2, which would hold the first line of category
    // 1 while 0 is still due. A line too many there shows at index 3, where category 0 stands and
    // 1 is due. Sizes that add up to more than the table holds would push the index past its end;
    // a constant expression may not read there, so that stops the build as well.
    for (int c = 0; c < kSpeechCategoryCount; ++c)
        for (int k = 0; k < kSpeechCategorySizes[c]; ++k, ++at)
            if (kLines[at].category != c)
                return false;
    // The loops look at no more lines than the sizes ask for, so sizes with too small a sum could
    // leave the tail of the table unchecked. Comparing the end index with kSpeechCount closes that
    // gap. If the last size were 0 instead of 1, for example, the comparisons in the loops would
    // all pass and the index would stop at 179; this test alone would fail.
    return at == kSpeechCount;
}
// A mismatch is found here, before a clip is made, rather than heard later as the wrong line. Code
// that works out a sound number by adding up the sizes before a category can rely on it: the sizes
// before category 15 add up to 107 and its own is 16, so its lines are indices 107 to 122, sounds
// 2107 to 2122.
static_assert(CategoriesMatchSizes(), "speech lines must follow the category sizes");

} // namespace

// Gives code outside the unnamed namespace its way to the table. Callers share one read-only array
// and may keep the reference, or the text pointers in it, for the whole run, since the texts are
// string literals. An entry does not carry its own number, so a caller that passes on a single
// SpeechLine must keep the index as well if it needs the sound number later.
const std::array<SpeechLine, kSpeechCount>& SpeechLines()
{
    // The table is a compile-time constant, ready before any code runs, so this also works from
    // the constructors of other global objects and from several threads without a lock.
    return kLines;
}

} // namespace zaudio
