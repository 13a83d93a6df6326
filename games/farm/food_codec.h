#pragma once
// Scene data for Food: {"id": 0, "amount": 5}. Include only in the .cpp
// file that describes a component with a Food field.
#include "games/farm/food.h"
#include "platform/core/type_builder.h"

template <> struct engine::FieldCodec<com::wrenlet::mirel::farm::Food> {
    static constexpr const char* name = "food";
    static bool Read(const Json& j, com::wrenlet::mirel::farm::Food& out, FieldContext& ctx) {
        if (!j.is_object()) {
            ctx.Problem("expected {\"id\": n, \"amount\": n}");
            return false;
        }
        bool ok = true;
        if (j.contains("id")) ok = FieldCodec<int>::Read(j["id"], out.id, ctx) && ok;
        if (j.contains("amount")) ok = FieldCodec<int>::Read(j["amount"], out.amount, ctx) && ok;
        return ok;
    }
    static Json Write(const com::wrenlet::mirel::farm::Food& v) { return Json{{"id", v.id}, {"amount", v.amount}}; }
};
