#pragma once
// The numbers the game plays and shows things by, each with one name: the
// effects of the main sound list, the categories of spoken lines, the two
// clips of the victory screen and the texts that rise from the world
// (message table lines).

// The main sound list (sound files 1000..1038).
namespace Sound {
constexpr int ShipLost = 0;
constexpr int FirstImpact = 1; // one of four picked at random
constexpr int ImpactCount = 4;
constexpr int PlayerGun = 5;
constexpr int PlayerMissile = 6;
constexpr int TouchDown = 7;
constexpr int FirstHit = 8; // one of four picked at random
constexpr int HitCount = 4;
constexpr int FirstExplosion = 12; // one of seven picked at random
constexpr int ExplosionCount = 7;
constexpr int EnemyGun = 19; // every enemy gun, and the boss's projectiles leaving
constexpr int EnemyMissile = 20; // enemy missiles and the boss's launchers
constexpr int Splashdown = 21; // a boat or sea platform struck
constexpr int BigSplash = 22; // ditching; a bomb in the sea picks this or the next
constexpr int SmallSplash = 24; // debris or the pilot's parachute in the water
constexpr int GoodyArmed = 25;
constexpr int GoodyShotDown = 26;
constexpr int GoodyPickup = 27;
constexpr int TankerDocking = 28;
constexpr int TankerUndocking = 29;
constexpr int TankerFull = 30;
constexpr int BombOnLand = 31; // also the time sifter's launcher and a cheat switched on
constexpr int BombDropped = 32;
constexpr int MenuClick = 33;
constexpr int MenuHover = 34;
constexpr int HighScore = 35; // also a cheat switched off
constexpr int BestHighScore = 36;
constexpr int MenuFadeOut = 37;
constexpr int BailOut = 38;
} // namespace Sound

// The categories of the speech list: what the co-pilot or the Baron says.
namespace Speech {
constexpr int GoodyArmed = 0;
constexpr int BonusGoody = 1;
constexpr int LowFuel = 2;
constexpr int ShipLost = 3;
constexpr int AllClear = 4;
constexpr int LevelStart = 5;
constexpr int BossDownShockedReply = 6;
constexpr int BossDownHappyReply = 7;
constexpr int LowShields = 8;
constexpr int Docked = 9;
constexpr int Undocked = 10;
constexpr int TankerComing = 11;
constexpr int SifterDownReply = 12;
constexpr int BossInRange = 15;
constexpr int SifterInRange = 16;
constexpr int BossDown = 17; // the Baron loses a boss, or starts the time sifter
constexpr int SifterDown = 18;
constexpr int Taunt = 19; // the Baron, when all is quiet
constexpr int SifterArrivalReply = 20;
constexpr int SifterExposed = 21;
} // namespace Speech

// Single clips of the speech list: the victory screen's closing words
// (categories 13 and 14, one clip each).
namespace SpeechClip {
constexpr int Victory = 105;
constexpr int VictoryByCheat = 106;
} // namespace SpeechClip

// The texts of the message table.
namespace MessageText {
// 0..9: a goody collected
constexpr int GunPower = 0;
constexpr int Missiles = 1;
constexpr int Fuel = 2;
constexpr int ExtraLife = 3;
constexpr int Points = 4;
constexpr int Shields = 5;
constexpr int Bonus = 6;
constexpr int BombSlot = 7;
constexpr int Time = 8;
constexpr int Refill = 9;
// 10..19: the same goody shot down, its collected text + ShotDown
constexpr int ShotDown = 10;
constexpr int GoodyDamaged = 20;
constexpr int Undocked = 22;
constexpr int TankFull = 23;
constexpr int TankerApproaching = 24;
constexpr int TooFastToDock = 25;
constexpr int RunwayAhead = 26;
constexpr int AirMineHit = 27;
constexpr int SailboatSunk = 28;
constexpr int LandingRefused = 29;
constexpr int FuelLow = 30;
constexpr int FuelCritical = 31;
constexpr int BossApproaching = 32;
constexpr int ShieldsCritical = 33;
constexpr int OutOfFuel = 34;
constexpr int SifterAppears = 35;
constexpr int SifterOpen = 36;
} // namespace MessageText
