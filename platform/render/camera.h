#pragma once
// The orthographic camera: it looks at its object's position, shows
// 2 * orthographicSize world units from bottom to top and aspect times that
// across (5:3 by default, so 16.67 x 10 units). On a frame of another shape
// the view is letterboxed: the largest centred rectangle of its aspect, with
// black bars around. Screen points are frame pixels from the top-left corner,
// y down (as windows report the mouse).
#include "platform/core/component.h"
#include "platform/input/camera_view.h"
#include "platform/render/draw_list.h"

namespace engine {

class World;

// Where a camera's view lands in a frame of a given size. The view is the
// one the input system converts the pointer with, so what is drawn at a
// pixel is what a press there hits.
struct CameraFrame {
    CameraView view;
    IntRect viewport;        // the view's pixels, rounded to whole ones
    float pixelsPerUnit = 1; // frame pixels per world unit
    Affine worldToFrame;     // world -> frame pixels
};

CameraFrame MakeCameraFrame(const CameraView& view);
// The view of a frame without a camera: the default 5:3 one at the origin.
CameraFrame DefaultCameraFrame(int frameWidth, int frameHeight);

class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)
public:
    static constexpr float kDefaultAspect = 5.0f / 3.0f;

    float orthographicSize = 5;
    float aspect = kDefaultAspect;
    Color background{0xBF / 255.0f, 0xE6 / 255.0f, 1, 1}; // sky
    bool main = true;

    // The camera that draws the world: the first active main camera of the
    // current world (then any active camera); nullptr when there is none.
    static Camera* Main();
    static Camera* MainOf(const World& world);

    // Makes sure the world hands this view to input each frame (RenderSystem).
    void OnEnable() override;

    CameraView ViewFor(int frameWidth, int frameHeight) const;
    CameraFrame FrameFor(int frameWidth, int frameHeight) const { return MakeCameraFrame(ViewFor(frameWidth, frameHeight)); }
    // The world rectangle the camera shows.
    Rect WorldRect() const;
};

} // namespace engine
