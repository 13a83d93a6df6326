/*
 * Collects draw commands and masks, and picks the halved level that suits a command's scale.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

int ChooseLevel(const Bitmap& image, const Affine& m) {
    float det = std::fabs(m.a * m.d - m.b * m.c); // frame pixels per texel, by area
    // Also catches NaN and maps flattened to a line, before the division.
    if (!(det > 0)) return 0;
    float texelsPerPixel = 1.0f / std::sqrt(det);
    if (texelsPerPixel < 2.0f) return 0;
    // Rounds down, so the level is never smaller than what is shown: 3 texels per pixel takes
    // level 1, 4 takes level 2.
    int level = int(std::floor(std::log2(texelsPerPixel)));
    return std::clamp(level, 0, image.LevelCount() - 1);
}

Affine LevelMap(const Bitmap& image, int level, const Affine& toTarget) {
    if (level == 0) return toTarget;
    const Bitmap& l = image.Level(level);
    // Uses the real sizes because halving rounds up: 5 texels become 3, a factor of 5/3, not 2.
    return toTarget * ScaleMap(float(image.Width()) / float(l.Width()), float(image.Height()) / float(l.Height()));
}

DrawCmd& DrawList::AddImage(const Bitmap& image, const Affine& toTarget, std::uint32_t tint) {
    DrawCmd cmd;
    cmd.image = &image;
    cmd.toTarget = toTarget;
    cmd.tint = tint;
    cmds.push_back(cmd);
    // The reference holds only until the next AddImage, which may move the commands.
    return cmds.back();
}

int DrawList::AddMask(const Bitmap& image, const Affine& texelToTarget) {
    masks.push_back({&image, texelToTarget.Inverse()});
    return int(masks.size()) - 1;
}

} // namespace engine
