#pragma once
// Every file the generator writes goes through here: the bytes go to a
// temporary file beside the target, and only a file whose write, flush and
// close all succeeded is renamed over the target. A reader (the game, a test,
// a second generator run) sees the old file or the whole new one, never a
// part of it.
#include <cstdint>
#include <span>
#include <string>

// Writes bytes to path, creating the folders on the way. False, with the
// path and the reason on stderr, when any step fails; the temporary file is
// removed then and the target is left as it was.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
