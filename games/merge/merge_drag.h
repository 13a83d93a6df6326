#pragma once
// MergeDrag: the copy of a reel's picture that follows the finger. Let go
// on the box of its own part, the part attaches; on another box (or a
// decoy anywhere on the character) it shakes and flies back to its reel;
// over nothing it just flies back. Either way the picture shows again on
// the reel once the copy has arrived.
//
// The copy ends its drag once, on the release of the press that took the
// picture: a release during the flight home changes nothing, and a finger
// that touches down while one is dragging is not a second pointer (the
// input keeps to the first finger). Over boxes that overlap, the copy is
// on the one it entered last among those it still touches.
#include <vector>

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/contact_area.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/ease.h"
#include "games/merge/base_manager.h"

namespace com::wrenlet::mirel::merger {

class MergeBox;
class MergeItem;

class MergeDrag : public BaseManager {
    ENGINE_COMPONENT(MergeDrag, BaseManager)

public:
    static constexpr float kBackTime = 0.5f;

    engine::Ease backEase = engine::Ease::InBack;
    engine::Handle<engine::ContactArea> colliderActived;
    engine::Handle<engine::SpriteRenderer> iconRender;
    engine::Handle<engine::Camera> mainCamera;
    engine::Vec3 offset;
    bool isDrag = false;
    bool isBack = false;
    engine::Sprite sprite;
    engine::Vec3 startPositon;
    int idSeed = -1;
    engine::Handle<MergeBox> mergeBox;
    engine::Handle<MergeItem> mergeItem;
    engine::Event<> onStartDrag;
    engine::Event<> onEndDrag;

    using engine::Component::OnPointerDown;
    using engine::Component::OnPointerUp;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;

    void Init(MergeItem& item);
    void OnPointerDown();
    void OnPointerUp();
    void Actived();
    void Deactived();
    void NotAcitve();
    void DefaultActived();
    int GetIdSeed() const { return idSeed; }
    const engine::Sprite& GetSpriteIcon() const { return sprite; }

    // The box a release here would land on now (see the class comment).
    MergeBox* BoxUnder();

private:
    engine::Vec3 PointerWorld() const;
    bool TouchesNow(MergeBox& box) const;
    void FlyHome(float after);
    void ArrivedHome();
    // boxes the copy's area has entered and not left, the newest last
    std::vector<engine::Handle<MergeBox>> touched;
};

} // namespace com::wrenlet::mirel::merger
