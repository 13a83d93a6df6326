#pragma once
// Scene data for the merge game's records. Include only in the .cpp file
// that describes a component with one of these fields.
//   MergePiece {"index_": 0, "pieceType": "head", "pieceSrite": "🤖"}
//   MergeData  {"mergePieces": [...], "spineCtrlPbr": "MergeRobot", "randomFail": ["🍌", ...]}
//   PieceType  {"animName": "head_bob", "skeletonAnimation": "Head", "boxCollider": "BoxHead"}
#include "games/merge/merge_records.h"
#include "games/merge/merge_spine_ctrl.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_codec.h"

namespace com::wrenlet::mirel::merger::codec {

inline bool ExpectRecord(const engine::Json& j, engine::FieldContext& ctx, const char* shape) {
    if (j.is_object()) return true;
    ctx.Problem(std::string("expected ") + shape);
    return false;
}

// Reads member `key` of j into out when j has it (a bad value is reported
// and leaves out as it was).
template <class M>
bool ReadMember(const engine::Json& j, const char* key, M& out, engine::FieldContext& ctx) {
    if (!j.contains(key)) return true;
    return engine::FieldCodec<M>::Read(j[key], out, ctx);
}

} // namespace com::wrenlet::mirel::merger::codec

template <> struct engine::FieldCodec<com::wrenlet::mirel::merger::MergePiece> {
    static constexpr const char* name = "piece";
    static bool Read(const Json& j, com::wrenlet::mirel::merger::MergePiece& out, FieldContext& ctx) {
        namespace c = com::wrenlet::mirel::merger::codec;
        if (!c::ExpectRecord(j, ctx, "{\"index_\": n, \"pieceType\": text, \"pieceSrite\": sprite}")) return false;
        // a bad member is reported and the record keeps the rest, so one
        // broken entry never empties the list it is in
        c::ReadMember(j, "index_", out.index_, ctx);
        c::ReadMember(j, "pieceType", out.pieceType, ctx);
        c::ReadMember(j, "pieceSrite", out.pieceSrite, ctx);
        return true;
    }
    static Json Write(const com::wrenlet::mirel::merger::MergePiece& v) {
        return Json{{"index_", v.index_}, {"pieceType", v.pieceType}, {"pieceSrite", FieldCodec<Sprite>::Write(v.pieceSrite)}};
    }
};

template <> struct engine::FieldCodec<com::wrenlet::mirel::merger::MergeData> {
    static constexpr const char* name = "character";
    static bool Read(const Json& j, com::wrenlet::mirel::merger::MergeData& out, FieldContext& ctx) {
        namespace c = com::wrenlet::mirel::merger::codec;
        if (!c::ExpectRecord(j, ctx, "{\"mergePieces\": [...], \"spineCtrlPbr\": template, \"randomFail\": [sprites]}"))
            return false;
        c::ReadMember(j, "mergePieces", out.mergePieces, ctx);
        c::ReadMember(j, "spineCtrlPbr", out.spineCtrlPbr, ctx);
        c::ReadMember(j, "randomFail", out.randomFail, ctx);
        return true;
    }
    static Json Write(const com::wrenlet::mirel::merger::MergeData& v) {
        return Json{{"mergePieces", FieldCodec<std::vector<com::wrenlet::mirel::merger::MergePiece>>::Write(v.mergePieces)},
                    {"spineCtrlPbr", FieldCodec<TemplateRef>::Write(v.spineCtrlPbr)},
                    {"randomFail", FieldCodec<std::vector<Sprite>>::Write(v.randomFail)}};
    }
};

template <> struct engine::FieldCodec<com::wrenlet::mirel::merger::PieceType> {
    static constexpr const char* name = "part";
    static bool Read(const Json& j, com::wrenlet::mirel::merger::PieceType& out, FieldContext& ctx) {
        namespace c = com::wrenlet::mirel::merger::codec;
        if (!c::ExpectRecord(j, ctx, "{\"animName\": text, \"skeletonAnimation\": object, \"boxCollider\": object}"))
            return false;
        c::ReadMember(j, "animName", out.animName, ctx);
        c::ReadMember(j, "actived", out.actived, ctx);
        c::ReadMember(j, "skeletonAnimation", out.skeletonAnimation, ctx);
        c::ReadMember(j, "boxCollider", out.boxCollider, ctx);
        return true;
    }
    static Json Write(const com::wrenlet::mirel::merger::PieceType& v) {
        return Json{{"animName", v.animName},
                    {"actived", v.actived},
                    {"skeletonAnimation", FieldCodec<Handle<Skeleton>>::Write(v.skeletonAnimation)},
                    {"boxCollider", FieldCodec<Handle<Object>>::Write(v.boxCollider)}};
    }
    static void Remap(com::wrenlet::mirel::merger::PieceType& v, const CloneMap& map) {
        FieldCodec<Handle<Skeleton>>::Remap(v.skeletonAnimation, map);
        FieldCodec<Handle<Object>>::Remap(v.boxCollider, map);
    }
};
