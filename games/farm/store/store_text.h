#pragma once
// StoreText: the shop's one way to show a line of text (a counter "x12",
// an order "x3"). It writes to an interface text on the object or its
// children, else to a world sprite there, which then shows the text. An
// object without either is skipped with a log line.
#include <string>

#include "platform/core/object.h"

namespace com::wrenlet::mirel::farm {

class StoreText {
public:
    StoreText() = delete;
    static void Set(engine::Object* obj, const std::string& text);
    // The text shown; empty when the object shows none.
    static std::string Get(const engine::Object* obj);
    // "x" followed by the number, as every count of the shop reads.
    static std::string Count(long long n) { return "x" + std::to_string(n); }
};

} // namespace com::wrenlet::mirel::farm
