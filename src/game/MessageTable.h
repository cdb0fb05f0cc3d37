#pragma once
// The short texts that rise from the world during play, read once at start-up
// from the first 37 lines of string list 1000 ("zephyrix/1000.str"): text i is
// line i + 1. Every character outside 32..127 becomes a blank, so each text is
// one printable line (a line's break shows as a trailing blank).
constexpr int kMessageCount = 37;
constexpr int kMessageLength = 256;

using MessageTexts = char[kMessageCount][kMessageLength];

// The global table, zero at program start; filled by LoadMessageTable.
extern MessageTexts MessageTable;

// Fills table from string list 1000 (the global table when none is given).
// A missing file leaves the texts as they were (empty at start-up).
void LoadMessageTable(MessageTexts& table = MessageTable);
