#include "platform/render/headless_target.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/image_decode.h"

namespace engine {

namespace {
constexpr int kMaxSide = 8192;
}

HeadlessTarget::HeadlessTarget(int w, int h) { Resize(w, h); }

void HeadlessTarget::Resize(int w, int h) {
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        LogError("headless frame of " + std::to_string(w) + "x" + std::to_string(h) + " refused; using 1280x768");
        w = 1280;
        h = 768;
    }
    frame = Bitmap(w, h, 0xFF000000);
}

Color32 HeadlessTarget::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) return {};
    return UnpackPremultiplied(frame.At(x, y));
}

bool HeadlessTarget::SaveScreenshot(const std::string& path) const {
    std::string error;
    if (SavePng(frame, path, error)) return true;
    LogError("screenshot not saved: " + error);
    return false;
}

} // namespace engine
