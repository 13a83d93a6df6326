#pragma once
// Which parts of a frame can differ from the one drawn before, so a GPU
// target redraws only those (a pulsing button, a butterfly) and an idle
// screen costs next to nothing. Every fill and quad of a list is summed up
// as a key (what it draws, how, from which bitmap version) and the pixels it
// can touch. A key of either frame without a match in the other changed;
// of the keys both frames have, those that moved in the drawing order
// (outside the longest run kept in order) changed too. A list that does not
// begin by filling the whole frame with an opaque colour would be drawn over
// what was there: it, and the first frame, count as changed everywhere.
#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace engine {

class FrameDamage {
public:
    // The rectangles to redraw for list (none: the frame stays as it is),
    // and remembers list as the frame drawn.
    std::vector<IntRect> Next(const DrawList& list, int width, int height);
    // The frame's pixels were lost (a new framebuffer): all of the next one is redrawn.
    void Reset() { drawn.clear(); width = height = 0; stableCommands = 0; }

    // How many of the last list's commands, from the first, drew just as in
    // the list before it (with every fill): what lies under all that changed.
    int StableCommands() const { return stableCommands; }
    // What the last list's fills and first `commands` commands draw, summed
    // up, and whether the last list begins with exactly that: a picture of
    // them made for one frame serves another.
    std::vector<std::uint64_t> KeysBefore(int commands) const;
    bool Begins(const std::vector<std::uint64_t>& keys, int commands) const;

    // At most this many rectangles; more are joined into their bounds.
    static constexpr int kMaxRects = 8;

private:
    struct Part {
        std::uint64_t key;
        IntRect box;  // the pixels it may touch
        int cmd = -1; // its place among the list's commands; -1 for a fill
    };
    static std::vector<Part> Describe(const DrawList& list, int width, int height);

    std::vector<Part> drawn; // in drawing order
    int width = 0, height = 0;
    int stableCommands = 0;
};

} // namespace engine
