#pragma once
// The rooms' other steps:
//
//   NhanVat2ra      the character comes in, brings the toy bin and leaves;
//                   then the toys and things can be dragged
//   KeoNuocLau      the cleaner spray: held, it tilts and mists
//   VetNuocLau      the cleaner film on the glass: it shows where the mist
//                   lands; once it covers the glass the spray goes and the
//                   cloth comes to wipe the film and the glass clean
//   KeoBinhTuoiCay  the watering can: the view pans down to the plant and
//                   the can spins in; held, it pours
//   CayTuoi         the thirsty plant: it freshens while watered, and when
//                   it is done the view comes back and the next step starts
#include <vector>

#include "games/chores/chores_tool.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class ContactArea;
class SpriteRenderer;
} // namespace engine

class NhanVat2ra : public engine::Component {
    ENGINE_COMPONENT(NhanVat2ra, engine::Component)

public:
    static inline const engine::Vec3 kInPlace{2.52f, -2.04f, 0};

    std::vector<engine::Handle<engine::Object>> quanao; // the toys and things to tidy
    engine::Handle<engine::Object> thug;                // the toy bin (ThungDungDo switched off)
    engine::Handle<engine::Object> hdlay;               // the pick-up hint
    float postart_x = 0, postart_y = 0, postart_z = 0;

    void OnEnable() override;

private:
    engine::Routine next();
    bool started = false;
};

class KeoNuocLau : public ChoresTool {
    ENGINE_COMPONENT(KeoNuocLau, ChoresTool)

public:
    static inline const engine::Vec3 kInPlace{3.06f, 0.86f, 0};

    engine::Handle<engine::Object> nuoc;  // the mist, named "Suong"
    engine::Handle<engine::Object> hdkeo; // drag hint (optional)

    void OnCreate() override;
    void OnEnable() override;

protected:
    void Pressed() override;
    void Released(bool released) override;

private:
    engine::Routine BatBox();
    bool started = false;
};

class VetNuocLau : public engine::Component {
    ENGINE_COMPONENT(VetNuocLau, engine::Component)

public:
    static constexpr float kStep = 0.0075f;
    static inline const std::string kMist = "Suong";

    engine::Handle<engine::Object> binhxit; // the spray bottle
    engine::TemplateRef effect;
    engine::Handle<engine::Object> Khan;    // the cloth (KeoKhanLau), shown when the film is complete
    engine::Handle<engine::Object> bankinh; // the glass (a DrawnFinal)

    void OnContactStay(engine::ContactArea& other) override;
    float Alpha() const;
    bool Done() const { return done; }

private:
    bool done = false;
};

// Its contact area is on from the start; held, it stays at depth 0.
class KeoBinhTuoiCay : public ChoresTool {
    ENGINE_COMPONENT(KeoBinhTuoiCay, ChoresTool)

public:
    static inline const engine::Vec3 kCameraAtPlant{0, -0.68f, -10};
    static inline const engine::Vec3 kInPlace{-1.98f, -0.35f, 0};

    engine::Handle<engine::Object> nuoc;    // the water, named "NuocTuoi"
    engine::Handle<engine::Object> mayquay; // the main camera's object, found at start

    void OnStart() override;

protected:
    engine::Vec3 HeldPosition(engine::Vec3 finger) const override;
    void Pressed() override;
    void Released(bool released) override;
};

class CayTuoi : public engine::Component {
    ENGINE_COMPONENT(CayTuoi, engine::Component)

public:
    static constexpr float kStep = 0.03f;
    static constexpr float kDoneAlpha = 3; // 100 steps of watering
    static inline const std::string kWater = "NuocTuoi";
    static inline const engine::Vec3 kCameraHome{0, 0, -10};

    engine::Handle<engine::Object> BinhTUoi; // the watering can
    engine::TemplateRef effect;
    engine::Handle<engine::Object> chuyenbuoc2; // the next step switch
    engine::Handle<engine::Object> mayanh;      // the camera's object

    void OnContactStay(engine::ContactArea& other) override;
    float Alpha() const;
    bool Done() const { return done; }

private:
    void tramay();
    bool done = false;
};
