#pragma once
// The C library's allocator hands out a block of 128 KiB or more as a
// mapping of its own, which goes back to the system when freed; but each
// time such a block is freed it raises that size to the block's, so after
// the first large temporary block (a sheet's premultiplied copy, the GL
// driver's staging of an upload: 256 KiB for most sheets) is freed, every
// later one comes from the heap, and the heap keeps the pages of what was
// freed in its middle between the textures made meanwhile. The game makes
// hundreds of sheets at start-up and each level, and a level held 1-2 MB
// more for it. Where the user has not set the size (MALLOC_MMAP_THRESHOLD_),
// the game fixes it at 192 KiB, which also keeps it from moving: above the
// blocks of 132-144 KiB the driver takes and gives back every frame (the
// picture's copy to the window), so those stay on the heap rather than
// being fresh mappings each frame, and below the sheets' 256 KiB copies.
class HeapSettings {
public:
    static constexpr const char* kVariable = "MALLOC_MMAP_THRESHOLD_";
    static constexpr int kLargeBlockBytes = 192 * 1024;

    HeapSettings() = delete;

    // Fixes the size unless the variable is set (to anything, even empty);
    // true when it fixed it.
    static bool FixLargeBlockSizeUnlessSet();
};
