#pragma once

// Hands memory the program has freed back to the system. Building a screen and drawing its
// first frame free megabytes of short-lived buffers (table rows, rasterised text and icons
// before upload) in among what stays; the C library keeps those pages for later
// allocations, so a waiting window would hold them for good.
class FreedMemory {
public:
    // Costs a walk over the heap (under a millisecond on the board): call it when the program
    // rests, not every frame. Does nothing where the C library cannot.
    static void returnToSystem();
};
