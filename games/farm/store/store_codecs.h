/*
 * Converts the shop's records to and from JSON by specialising the engine's FieldCodec. A Read
 * first checks the shape, then passes the members it finds to the codecs of their own types, so an
 * absent member keeps the value already in out. Write produces the object form, and the records
 * that hold handles add a Remap for cloning.
 */
#pragma once
// Scene data for the shop's records. Include only in the .cpp file that
// describes a component with one of these fields.
//   Agricultural   {"id": 0, "price": 3}
//   Slot           {"vitri": "Counter/Slot1"}
//   Stack          {"position": "Queue/Place1"}
//   GuestAnimaiton {"name": "walk", "time": 1.2}   or just "walk"
//   GroupAmiation  {"walk": {...}, "success": {"name": "success", "time": 1}, ...}
#include "games/farm/store/guest.h"
#include "games/farm/store/item_buy.h"
#include "games/farm/store/store_data.h"
#include "games/farm/store/store_records.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm::codec {

// On a wrong shape the problem is already reported here, so a caller just returns false and leaves
// out untouched.
inline bool ExpectObject(const engine::Json& j, engine::FieldContext& ctx, const char* shape) {
    if (j.is_object()) return true;
    ctx.Problem(std::string("expected ") + shape);
    return false;
}

} // namespace com::wrenlet::mirel::farm::codec

template <> struct engine::FieldCodec<com::wrenlet::mirel::farm::Agricultural> {
    static constexpr const char* name = "agricultural";
    static bool Read(const Json& j, com::wrenlet::mirel::farm::Agricultural& out, FieldContext& ctx) {
        if (!com::wrenlet::mirel::farm::codec::ExpectObject(j, ctx, "{\"id\": n, \"price\": n}")) return false;
        bool ok = true;
        // Read stands to the left of && so that it runs even when ok is already false. A bad id
        // therefore does not keep price from being read: the price is stored, and the result is
        // still false.
        if (j.contains("id")) ok = FieldCodec<int>::Read(j["id"], out.id, ctx) && ok;
        if (j.contains("price")) ok = FieldCodec<int>::Read(j["price"], out.price, ctx) && ok;
        return ok;
    }
    static Json Write(const com::wrenlet::mirel::farm::Agricultural& v) { return Json{{"id", v.id}, {"price", v.price}}; }
};

// The scene data names just the place, vitri. The item handle is neither read nor written, since
// it refers to an order made while the shop runs.
template <> struct engine::FieldCodec<com::wrenlet::mirel::farm::Slot> {
    static constexpr const char* name = "slot";
    static bool Read(const Json& j, com::wrenlet::mirel::farm::Slot& out, FieldContext& ctx) {
        if (!com::wrenlet::mirel::farm::codec::ExpectObject(j, ctx, "{\"vitri\": object}")) return false;
        if (j.contains("vitri")) return FieldCodec<Handle<Object>>::Read(j["vitri"], out.vitri, ctx);
        return true;
    }
    static Json Write(const com::wrenlet::mirel::farm::Slot& v) { return Json{{"vitri", FieldCodec<Handle<Object>>::Write(v.vitri)}}; }
    // When a hierarchy is cloned, both handles must be mapped to the copies. That includes item,
    // although it is not in the scene data, or the cloned slot would go on pointing at the order
    // of its source.
    static void Remap(com::wrenlet::mirel::farm::Slot& v, const CloneMap& map) {
        FieldCodec<Handle<Object>>::Remap(v.vitri, map);
        FieldCodec<Handle<com::wrenlet::mirel::farm::ItemBuy>>::Remap(v.item, map);
    }
};

// Works as the slot does: position comes from scene data, while guest is left out of the JSON and
// takes part in cloning alone.
template <> struct engine::FieldCodec<com::wrenlet::mirel::farm::Stack> {
    static constexpr const char* name = "stack";
    static bool Read(const Json& j, com::wrenlet::mirel::farm::Stack& out, FieldContext& ctx) {
        if (!com::wrenlet::mirel::farm::codec::ExpectObject(j, ctx, "{\"position\": object}")) return false;
        if (j.contains("position")) return FieldCodec<Handle<Object>>::Read(j["position"], out.position, ctx);
        return true;
    }
    static Json Write(const com::wrenlet::mirel::farm::Stack& v) {
        return Json{{"position", FieldCodec<Handle<Object>>::Write(v.position)}};
    }
    static void Remap(com::wrenlet::mirel::farm::Stack& v, const CloneMap& map) {
        FieldCodec<Handle<Object>>::Remap(v.position, map);
        FieldCodec<Handle<com::wrenlet::mirel::farm::Guest>>::Remap(v.guest, map);
    }
};

// Accepts two spellings of an animation, a bare name or an object with name and time.
template <> struct engine::FieldCodec<com::wrenlet::mirel::farm::GuestAnimaiton> {
    static constexpr const char* name = "animation";
    static bool Read(const Json& j, com::wrenlet::mirel::farm::GuestAnimaiton& out, FieldContext& ctx) {
        // The short form sets the name and leaves time as it was in out.
        if (j.is_string()) return FieldCodec<std::string>::Read(j, out.name, ctx);
        if (!com::wrenlet::mirel::farm::codec::ExpectObject(j, ctx, "a name or {\"name\": text, \"time\": seconds}"))
            return false;
        bool ok = true;
        if (j.contains("name")) ok = FieldCodec<std::string>::Read(j["name"], out.name, ctx) && ok;
        if (j.contains("time")) {
            // The number goes into a copy first, so a refused one cannot reach the record. For
            // {"name": "walk", "time": -1} the name is stored, time keeps its old value and the
            // result is false.
            float t = out.time;
            if (FieldCodec<float>::Read(j["time"], t, ctx)) {
                if (t >= 0) out.time = t;
                else {
                    ctx.Problem("an animation cannot last " + std::to_string(t) + " s");
                    ok = false;
                }
            } else {
                ok = false;
            }
        }
        return ok;
    }
    // An animation read from a bare name is written back in the long form, with its time.
    static Json Write(const com::wrenlet::mirel::farm::GuestAnimaiton& v) { return Json{{"name", v.name}, {"time", v.time}}; }
};

// Holds five animations, each read by the codec above, so the two spellings can be mixed in one
// group. A bad entry makes the result false, but the others are still read.
template <> struct engine::FieldCodec<com::wrenlet::mirel::farm::GroupAmiation> {
    static constexpr const char* name = "animations";
    static bool Read(const Json& j, com::wrenlet::mirel::farm::GroupAmiation& out, FieldContext& ctx) {
        using A = FieldCodec<com::wrenlet::mirel::farm::GuestAnimaiton>;
        if (!com::wrenlet::mirel::farm::codec::ExpectObject(j, ctx, "{\"idle\": .., \"walk\": .., ...}")) return false;
        bool ok = true;
        if (j.contains("idle")) ok = A::Read(j["idle"], out.idle, ctx) && ok;
        if (j.contains("lose")) ok = A::Read(j["lose"], out.lose, ctx) && ok;
        if (j.contains("success")) ok = A::Read(j["success"], out.success, ctx) && ok;
        if (j.contains("walk")) ok = A::Read(j["walk"], out.walk, ctx) && ok;
        if (j.contains("win")) ok = A::Read(j["win"], out.win, ctx) && ok;
        return ok;
    }
    static Json Write(const com::wrenlet::mirel::farm::GroupAmiation& v) {
        using A = FieldCodec<com::wrenlet::mirel::farm::GuestAnimaiton>;
        return Json{{"idle", A::Write(v.idle)}, {"lose", A::Write(v.lose)}, {"success", A::Write(v.success)},
                    {"walk", A::Write(v.walk)}, {"win", A::Write(v.win)}};
    }
};
