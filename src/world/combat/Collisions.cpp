/*
 * Sorts object boxes into a wrapping grid of cells so that a later walk has to look at only the
 * cells near a point. The Add methods turn a box into columns and rows, through CellOf or SpanOf,
 * and pass each pair to AddEntry, which takes the next pool slot and links it to the cell's list.
 * Cells hold bare pointers into that pool, so a list read through GetCellHead is good only until
 * Clear, after which the same slots are handed out again. Registration order is kept in each list,
 * so callers see entries in the order they were added.
 */
#include "world/combat/Collisions.h"

#include <cmath>

void Collisions::Reset()
{
    // The exact power of two 1/128, so multiplying by it rounds nothing for ordinary coordinates.
    // The largest count ever is left alone here as well as in Clear.
    m_scale = 1.0 / 128.0;
    Clear();
}

void Collisions::Clear()
{
    // Only the cells are emptied. The pool entries keep their old contents, which nothing reaches
    // once the heads are null; AddEntry overwrites every field when it reuses a slot.
    for (auto& column : m_cells)
        for (auto& cell : column) {
            cell.mask = 0;
            cell.head = nullptr;
            cell.tail = nullptr;
            cell.count = 0;
        }
    m_used = 0;
    m_largestCount = 0;
}

bool Collisions::FarCellOf(double c, std::uint16_t& index) const
{
    index = 0;
    if (!std::isfinite(c))
        return false;
    const double v = (c + 1024.0) * m_scale + 16.0;
    if (!std::isfinite(v))
        return false;
    // trunc(v) & 15 in two's complement.
    double m = std::fmod(std::trunc(v), 16.0);
    // fmod keeps the sign of its first operand, while masking a negative integer gives a result
    // from 0 to 15. A remainder of -3 becomes 13, the same as -3 & 15.
    if (m < 0.0)
        m += 16.0;
    index = static_cast<std::uint16_t>(static_cast<int>(m) & 15);
    return true;
}

bool Collisions::GetCell(double x, double y, std::uint16_t& column, std::uint16_t& row) const
{
    column = 0;
    row = 0;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    // Both axes go into locals first, so a failure on either one leaves both outputs at 0 instead
    // of one of them half set.
    std::uint16_t c = 0;
    std::uint16_t r = 0;
    if (!CellOf(x, c) || !CellOf(y, r))
        return false;
    column = c;
    row = r;
    return true;
}

bool Collisions::GetCellRange(double x, double y, double halfWidth, double halfHeight,
                              std::uint16_t& minColumn, std::uint16_t& minRow,
                              std::uint16_t& maxColumn, std::uint16_t& maxRow) const
{
    minColumn = minRow = maxColumn = maxRow = 0;
    std::uint16_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    // The corners wrap separately. For x = 1000 and halfWidth = 50 the edges 950 and 1050 give
    // columns 15 and 0, so a walk from minimum to maximum has to step with & 15 rather than
    // compare with <=.
    if (!GetCell(x - halfWidth, y - halfHeight, c0, r0) ||
        !GetCell(x + halfWidth, y + halfHeight, c1, r1))
        return false;
    minColumn = c0;
    minRow = r0;
    maxColumn = c1;
    maxRow = r1;
    return true;
}

void Collisions::AddSampled(int n, const double* offsets, double x, double y, double halfWidth,
                            double halfHeight, std::uint16_t a, std::uint16_t b,
                            std::uint16_t kind)
{
    // Four slots per axis bound n to 4. Two samples touch every cell under a box up to 128 units
    // wide, and three do so up to 256, because neighbouring samples are then at most one cell
    // apart.
    std::uint16_t columns[4] = {};
    std::uint16_t rows[4] = {};
    int columnCount = 0;
    int rowCount = 0;
    for (int i = 0; i < n; ++i) {
        std::uint16_t column = 0;
        std::uint16_t row = 0;
        // Returning inside the sampling loop comes before any AddEntry, so a bad coordinate never
        // leaves a box partly registered.
        if (!CellOf(x + offsets[i] * halfWidth, column) ||
            !CellOf(y + offsets[i] * halfHeight, row))
            return;
        // Samples often share a cell, and without this test the object would be entered there
        // twice. For x = 0 and halfWidth = 20 the samples -20 and 20 give columns 7 and 8; with
        // halfWidth = 0 both give 8 and one column is kept.
        bool newColumn = true;
        for (int k = 0; k < columnCount; ++k)
            if (columns[k] == column)
                newColumn = false;
        if (newColumn)
            columns[columnCount++] = column;
        bool newRow = true;
        for (int k = 0; k < rowCount; ++k)
            if (rows[k] == row)
                newRow = false;
        if (newRow)
            rows[rowCount++] = row;
    }
    if (columnCount == 0 || rowCount == 0)
        return;
    AddEntry(columns[0], rows[0], a, b, kind);
    for (int k = 1; k < columnCount; ++k) {
        AddEntry(columns[k], rows[0], a, b, kind);
        for (int j = 1; j < rowCount; ++j)
            AddEntry(columns[k], rows[j], a, b, kind);
    }
    for (int j = 1; j < rowCount; ++j)
        AddEntry(columns[0], rows[j], a, b, kind);
}

void Collisions::AddObject(double x, double y, double halfWidth, double halfHeight,
                           std::uint16_t a, std::uint16_t b, std::uint16_t kind)
{
    static constexpr double offsets[2] = {-1.0, 1.0};
    AddSampled(2, offsets, x, y, halfWidth, halfHeight, a, b, kind);
}

void Collisions::AddLargeObject(double x, double y, double halfWidth, double halfHeight,
                                std::uint16_t a, std::uint16_t b, std::uint16_t kind)
{
    static constexpr double offsets[3] = {-1.0, 0.0, 1.0};
    AddSampled(3, offsets, x, y, halfWidth, halfHeight, a, b, kind);
}

bool Collisions::SpanOf(double low, double high, std::uint16_t& first, int& count) const
{
    first = 0;
    count = 0;
    if (!CellOf(low, first) || !std::isfinite(high) || high < low)
        return false;
    // Whole cells from the one holding the low edge to the one holding the
    // high edge; a span of the whole world holds every cell once.
    const double cells = std::floor((high + 1024.0) * m_scale) - std::floor((low + 1024.0) * m_scale);
    if (!std::isfinite(cells))
        return false;
    // Limiting to 16 before the cast stops a wrapped span from entering a cell twice and keeps a
    // huge double out of the int conversion. For -256 to 256 the floors are 6 and 10, so the count
    // is 5.
    count = cells >= kCells - 1 ? kCells : static_cast<int>(cells) + 1;
    return true;
}

void Collisions::AddHugeObject(double x, double y, double halfWidth, double halfHeight,
                               std::uint16_t a, std::uint16_t b, std::uint16_t kind)
{
    // The hull spans up to five cells each way: sampling it at a few points
    // would leave cells under it without it, so every cell it overlaps is
    // entered, in the same order as the sampled boxes: (c1, r1); then for
    // each further column (ck, r1), (ck, r2), ...; then (c1, r2), (c1, r3), ...
    const double w = std::fabs(halfWidth);
    const double h = std::fabs(halfHeight);
    std::uint16_t column = 0;
    std::uint16_t row = 0;
    int columns = 0;
    int rows = 0;
    if (!SpanOf(x - w, x + w, column, columns) || !SpanOf(y - h, y + h, row, rows))
        return;
    // Wraps past the last cell: start 14 with k = 3 gives 17 & 15 = 1.
    auto cell = [](std::uint16_t start, int k) { return static_cast<std::uint16_t>((start + k) & (kCells - 1)); };
    AddEntry(column, row, a, b, kind);
    for (int k = 1; k < columns; ++k) {
        AddEntry(cell(column, k), row, a, b, kind);
        for (int j = 1; j < rows; ++j)
            AddEntry(cell(column, k), cell(row, j), a, b, kind);
    }
    for (int j = 1; j < rows; ++j)
        AddEntry(column, cell(row, j), a, b, kind);
}

void Collisions::AddEntry(std::uint16_t column, std::uint16_t row, std::uint16_t a,
                          std::uint16_t b, std::uint16_t kind)
{
    if (m_used >= kPoolSize)
        return;
    CollisionEntry& entry = m_entries[m_used];
    entry.kind = kind;
    entry.a = a;
    entry.b = b;
    // The slot may still hold a link from an earlier step, which would splice foreign entries into
    // this cell's list.
    entry.next = nullptr;
    CollisionCell& cell = m_cells[column & 15][row & 15];
    // The tail is read only when the head is set, and both are set together, so an empty cell
    // needs no other case.
    if (!cell.head)
        cell.head = &entry;
    else
        cell.tail->next = &entry;
    cell.tail = &entry;
    cell.mask = static_cast<std::uint16_t>(cell.mask | kind);
    ++cell.count;
    ++m_used;
    if (cell.count > m_largestCount)
        m_largestCount = cell.count;
    if (cell.count > m_largestCountEver)
        m_largestCountEver = cell.count;
}

std::uint16_t Collisions::GetCellCount(std::uint16_t column, std::uint16_t row) const
{
    // Indices are masked, so a caller stepping one past the edge, to column 16, reads column 0.
    return m_cells[column & 15][row & 15].count;
}

std::uint16_t Collisions::GetCellMask(std::uint16_t column, std::uint16_t row) const
{
    return m_cells[column & 15][row & 15].mask;
}

const CollisionEntry* Collisions::GetCellHead(std::uint16_t column, std::uint16_t row) const
{
    // Null for an empty cell; otherwise follow next until it is null.
    return m_cells[column & 15][row & 15].head;
}
