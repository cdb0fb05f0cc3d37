#pragma once
// The collision grid: 16 x 16 cells of 128 world units over the wrapping
// 2048 x 2048 world, rebuilt every game step. The game step empties it before
// the updates; the enemy-side objects and the goodies register their boxes
// while they update; the collision checks at the end of the step walk the
// entries of the cells the player's bullets, missiles, bombs and aircraft are
// in. Entries come from a fixed pool of 2000 per step; further entries of the
// step are dropped silently. Each cell also keeps the kinds entered in it (the
// OR of their bits), and the grid the largest cell count of the step and the
// largest of any step since it was made.
//
// The cell of a coordinate c (x gives the column, y the row) is
// trunc((c + 1024) / 128 + 16) & 15, so a coordinate a little outside the
// world falls into the cell on the other side. Only finite coordinates have a
// cell.
#include <array>
#include <cstdint>

// The kind bit of a grid entry, one per object kind, with what it registers
// as a and b.
enum CollisionKind : std::uint16_t {
    CollisionUnused = 1,
    CollisionEnemyPlane = 2,           // a: formation index, b: member index
    CollisionEnemyBullet = 4,          // b: slot index (here and below)
    CollisionLandInstallation = 8,
    CollisionSeaInstallation = 16,
    CollisionBoat = 32,
    CollisionBlimp = 64,
    CollisionAirMine = 128,
    CollisionHelicopter = 256,
    CollisionBoss = 512,               // AddLargeObject, a = b = 0
    CollisionGoody = 1024,
    CollisionBossBullet = 2048,
    CollisionBossProjectile = 4096,
    CollisionEnemyMissile = 8192,
    CollisionTimeSifter = 16384,       // AddHugeObject, a = b = 0
    CollisionTimeSifterTurret = 32768, // b: turret index
};

struct CollisionEntry {
    CollisionEntry* next = nullptr;
    std::uint16_t kind = 0;
    std::uint16_t a = 0;
    std::uint16_t b = 0;
};

struct CollisionCell {
    CollisionEntry* head = nullptr;
    CollisionEntry* tail = nullptr;
    std::uint16_t count = 0;
    std::uint16_t mask = 0; // the OR of the kinds entered
};

class Collisions {
public:
    static constexpr int kCells = 16;
    static constexpr int kPoolSize = 2000;
    static constexpr double kCellSize = 128.0;

    Collisions() { Reset(); }
    Collisions(const Collisions&) = delete;
    Collisions& operator=(const Collisions&) = delete;

    void Reset();
    // Every cell empty (no kinds, no entries), the pool unused and the
    // step's largest cell count 0; the largest count ever stays.
    void Clear();

    // The cell index of one coordinate; false (and 0) for a non-finite one.
    // Every coordinate of the world and far beyond takes the first way: a
    // scaled coordinate below 2^62 in magnitude (never a NaN or an infinity)
    // converts to a 64-bit integer exactly truncated, whose low four bits
    // are the index.
    bool CellOf(double c, std::uint16_t& index) const
    {
        const double v = (c + 1024.0) * m_scale + 16.0;
        if (v > -kExactIntegerLimit && v < kExactIntegerLimit) {
            index = static_cast<std::uint16_t>(static_cast<std::int64_t>(v) & 15);
            return true;
        }
        return FarCellOf(c, index);
    }
    // The cell of a point; false, with column and row 0, when x or y is not
    // finite.
    bool GetCell(double x, double y, std::uint16_t& column, std::uint16_t& row) const;
    // The cells of the box corners (x - hw, y - hh) and (x + hw, y + hh).
    // Across the world edge the maximum can be below the minimum. False (all
    // 0) for non-finite input.
    bool GetCellRange(double x, double y, double halfWidth, double halfHeight,
                      std::uint16_t& minColumn, std::uint16_t& minRow, std::uint16_t& maxColumn,
                      std::uint16_t& maxRow) const;

    // Registration of a box sampled at 2 or 3 points per axis: every
    // distinct cell of the sampled columns and rows gets one entry, in the
    // order (c1, r1); for each further column ck: (ck, r1), (ck, r2), ...;
    // then (c1, r2), (c1, r3), ... A box with a non-finite coordinate or size
    // registers nothing.
    void AddObject(double x, double y, double halfWidth, double halfHeight, std::uint16_t a,
                   std::uint16_t b, std::uint16_t kind);
    void AddLargeObject(double x, double y, double halfWidth, double halfHeight, std::uint16_t a,
                        std::uint16_t b, std::uint16_t kind);
    // The time sifter's hull: one entry in every cell its box overlaps (up
    // to 5 x 5 for its 512-unit hull), across the world edge too, each cell
    // once, in the order above with the columns and rows from the low edge
    // up.
    void AddHugeObject(double x, double y, double halfWidth, double halfHeight, std::uint16_t a,
                       std::uint16_t b, std::uint16_t kind);
    // Appends one entry at the tail of a cell (indices taken & 15), adds its
    // kind to the cell's kinds and raises the largest counts to the cell's;
    // dropped, changing nothing, once the pool is used up.
    void AddEntry(std::uint16_t column, std::uint16_t row, std::uint16_t a, std::uint16_t b,
                  std::uint16_t kind);

    std::uint16_t GetCellCount(std::uint16_t column, std::uint16_t row) const;
    const CollisionEntry* GetCellHead(std::uint16_t column, std::uint16_t row) const;
    // The OR of the kinds entered in a cell this step.
    std::uint16_t GetCellMask(std::uint16_t column, std::uint16_t row) const;
    std::uint16_t GetUsedEntries() const { return m_used; }
    // The largest entry count of one cell in this step and in any step.
    std::uint16_t GetLargestCount() const { return m_largestCount; }
    std::uint16_t GetLargestCountEver() const { return m_largestCountEver; }

private:
    // 2^62: every double of smaller magnitude converts to a 64-bit integer.
    static constexpr double kExactIntegerLimit = 4611686018427387904.0;
    // CellOf for the rest: non-finite coordinates and scaled ones of 2^62
    // and more, whose remainder is taken in doubles.
    bool FarCellOf(double c, std::uint16_t& index) const;

    // The cell of the low edge and how many cells lie from it to the one of
    // the high edge (at most all 16); false for a non-finite span.
    bool SpanOf(double low, double high, std::uint16_t& first, int& count) const;
    void AddSampled(int n, const double* offsets, double x, double y, double halfWidth,
                    double halfHeight, std::uint16_t a, std::uint16_t b, std::uint16_t kind);

    double m_scale = 0.0078125;
    std::array<CollisionEntry, kPoolSize> m_entries{};
    std::uint16_t m_used = 0;
    std::array<std::array<CollisionCell, kCells>, kCells> m_cells{};
    std::uint16_t m_largestCount = 0;
    std::uint16_t m_largestCountEver = 0;
};
