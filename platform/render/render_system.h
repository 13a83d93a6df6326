#pragma once
// The render module's part of a world's frame. Every frame (at the input
// phase and again at the end of the frame) it hands the main camera's view of
// the screen to the input system, so presses convert through what is shown
// even in a headless run that draws no frames. It also tells physics which
// world areas are drawn on top, keeps the interface's drawing order, and
// applies the interface layouts at the end of every frame, so drawing a
// frame reads the world without changing it.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/camera_view.h"
#include "platform/render/draw_order.h"

namespace engine {

class RenderSystem : public System {
public:
    // The world's render system, made on first use (a camera or canvas enabled, a frame drawn).
    static RenderSystem& Of(World& world);
    explicit RenderSystem(World& world);

    void Run(Phase phase, World& world) override;
    void ObjectDestroyed(Object& obj) override;

    // The size of the screen the world is shown on (the window's drawing
    // surface or the headless frame); 1280 x 768 until told.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    // The main camera's view of the screen (the default view without a camera).
    CameraView CurrentView() const;
    // Sends CurrentView to the input system now.
    void PushView();

    // The world's drawing order (see draw_order.h), sorted again only when the
    // hierarchy or a drawable's or group's sorting layer or order changed.
    const WorldDrawOrder& DrawOrder();

    // Interface drawing order of an object (see ui_order.h); -1 outside canvases.
    int UiOrder(const Object& obj);
    // World drawing order for picking: 1 + the place of the last-drawn
    // drawable on the object or below it; 0 when it has none.
    int DrawRank(const Object& obj);

    // Applies every active layout, outer ones first (at the end of each frame).
    void ApplyLayouts();

private:
    void BuildUiOrder();
    void BuildDrawRanks();
    bool SortKeysChanged() const;

    World& world;
    int screenWidth = 1280, screenHeight = 768;
    long long uiOrderFrame = -1;
    std::unordered_map<const Object*, int> uiOrder, drawRank;

    // The sorted order, the hierarchy it was sorted for and the sorting
    // fields it was sorted by (plain fields that game code sets at will).
    struct SortFields {
        const std::string* layer;
        const int* order;
        std::string layerSeen;
        int orderSeen;
    };
    WorldDrawOrder drawOrder;
    std::vector<SortFields> sortFields;
    std::uint64_t drawOrderVersion = 0;
    bool drawOrderValid = false, drawRanksValid = false;
};

} // namespace engine
