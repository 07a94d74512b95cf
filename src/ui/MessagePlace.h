#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

// Keeps the band of the standard floating messages where it covers nothing they speak of.
// On the board it is the equipment line, between the banner strip and the story, so the
// status bar, the story and its choices stay readable. While a panel is open it is the
// room just above that panel's box, never higher than the status bar's bottom, or the
// room under the box where that holds more messages at once (ten life-tree rewards wait
// less three at a time than one at a time). A box that leaves room on neither side
// (the summon and developer panels reach into the status bar) gets one message just
// above it, as high as it must go. The band's height is how many messages can show at
// once; a MessageStack on the same object lays them out in it.
class MessagePlace : public Component {
public:
    // One compact message (26 high) on the equipment line, between the banner strip (to
    // 156) and the story (from 186).
    static constexpr float kMessageHeight = 26;
    static constexpr Rect kBoardBand{270, 157, 420, kMessageHeight};
    static constexpr float kGap = 4;
    // Three messages beside a panel: enough for what one press brings, close to the box.
    static constexpr float kMostBeside = 3 * kMessageHeight + 2 * kGap;

    // `free` is the part of the screen messages may use beside a panel: the screen under
    // the status bar. `board` is the band with no panel open (the layout's "msg_parent").
    explicit MessagePlace(Rect free, Rect board = kBoardBand) : free_(free), board_(board) {}

    // The band with `box` (in design units) open; the board band with none.
    Rect bandBeside(const Rect* box) const;

protected:
    void update() override;

private:
    Rect free_;
    Rect board_;
};
