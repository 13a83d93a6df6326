#pragma once
// The wiping tools of the chores scenes. Each is a ChoresTool that stays
// where the child lets go of it; its wiping part shows only while it is held
// (the boards it wipes draw only while that part shows, see Keochoilaunha).
//
//   KeoKhanLau (drag the wiping cloth)  activated: grows to full size (1 s,
//        OutBounce); 1.5 s in, touchable with its hint hdkeo (optional).
//        Pressed: callSoundGame(3), the rubbing motion, xoa shows, the hint
//        goes. Let go: the motion stops, xoa hides.
//   xoaban (wipe the table)             on the cloth: the table's board
//        (ban, a DrawnFinal) works only while the cloth is pressed.
//   Keochoilaunha (drag the floor mop)  activated: moves to (0.05, -0.83)
//        (0.3 s); 1.5 s in, touchable, and the floor's board (sanBan) is
//        switched on. Pressed: callSoundGame(3), the mopping motion, xoa
//        shows. Let go: the motion stops, xoa hides.
//   ChoiLauNhaCS (floor-mop variant)    activated: 2 s in, touchable and
//        wiggling. Pressed: callSoundGame(1), the wiggle stops, effect and
//        vatxoa show. Let go: the wiggle again, effect and vatxoa hide.
//
// A floor board that is switched on for good would wipe wherever the child
// touches the screen, so a mop gives a board that names no gating objects
// its own wiping part (xoa, vatxoa) as the one: the floor then changes only
// under the held mop. Each tool marks itself, dragged onto the dirt still
// left on the surface it wipes, as the next touch, until that surface is
// clean.
#include "games/chores/chores_tool.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class DrawnFinal;

// What the three tools share: the surface they mark as their target.
class WipingTool : public ChoresTool {
    ENGINE_COMPONENT(WipingTool, ChoresTool)

public:
    bool ReadyForTouch() const override;

protected:
    // The board this tool wipes, if the scene names one.
    virtual DrawnFinal* Surface() const { return nullptr; }
    // Marks the tool, onto its surface, as the next touch.
    void MarkNext();
    // A board without gating objects draws only while `part` shows.
    static void GateOn(DrawnFinal& board, const engine::Handle<engine::Object>& part);
};

class KeoKhanLau : public WipingTool {
    ENGINE_COMPONENT(KeoKhanLau, WipingTool)

public:
    static constexpr float kGrowSeconds = 1;
    static constexpr float kTouchableAfter = 1.5f;

    engine::Handle<engine::Object> xoa;    // the wiping part, shown while held
    engine::Handle<engine::Object> hdkeo;  // drag hint; may be none

    void OnEnable() override;

protected:
    DrawnFinal* Surface() const override;
    void Pressed() override;
    void Released(bool released) override;

private:
    engine::Routine BatBox();
    bool ran = false;
};

class xoaban : public engine::Component {
    ENGINE_COMPONENT(xoaban, engine::Component)

public:
    engine::Handle<engine::Object> ban; // carries the DrawnFinal

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDisable() override;
    DrawnFinal* Board() const;

private:
    void Wipe(bool on);
    bool holding = false;
};

class Keochoilaunha : public WipingTool {
    ENGINE_COMPONENT(Keochoilaunha, WipingTool)

public:
    static constexpr float kInX = 0.05f, kInY = -0.83f;
    static constexpr float kInSeconds = 0.3f;
    static constexpr float kTouchableAfter = 1.5f;

    engine::Handle<engine::Object> xoa;    // the wet part, shown while held
    engine::Handle<engine::Object> sanBan; // the dirty floor (DrawnFinal)

    void OnEnable() override;

protected:
    DrawnFinal* Surface() const override;
    void Pressed() override;
    void Released(bool released) override;

private:
    engine::Routine BatBox();
    bool ran = false;
};

class ChoiLauNhaCS : public WipingTool {
    ENGINE_COMPONENT(ChoiLauNhaCS, WipingTool)

public:
    static constexpr float kTouchableAfter = 2;

    engine::Handle<engine::Object> effect; // the mop's effect, shown while held
    engine::Handle<engine::Object> vatxoa; // the wiping part, shown while held
    engine::Handle<engine::Object> sanBan; // the floor it wipes (DrawnFinal); may be none

    void OnEnable() override;

protected:
    DrawnFinal* Surface() const override;
    void Pressed() override;
    void Released(bool released) override;

private:
    engine::Routine batdau();
    bool ran = false;
};
