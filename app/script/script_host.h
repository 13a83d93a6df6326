#pragma once
// What a scenario script drives: the running app, seen from outside.
#include <string>

#include "platform/core/math.h"

namespace mirel {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void Frame() = 0;              // one frame on the virtual clock
    virtual float FrameSeconds() const = 0;
    // World position of an active object by path; false when none is active.
    virtual bool ObjectPoint(const std::string& path, engine::Vec2& world) = 0;
    virtual void PointerDown(engine::Vec2 world) = 0;
    virtual void PointerMove(engine::Vec2 world) = 0;
    virtual void PointerUp(engine::Vec2 world) = 0;
    virtual void Key(const std::string& name) = 0;
    virtual std::string ActiveSceneName() = 0;
    virtual bool ObjectActive(const std::string& path) = 0;
    // Whether a press at the object's place reaches it now (shown, its
    // button switched on, nothing over it); false with why when not. A host
    // that cannot tell answers whether the object is active.
    virtual bool TakesPresses(const std::string& path, std::string& why) {
        if (ObjectActive(path)) return true;
        why = "it is not active";
        return false;
    }
    // The same over the whole object: near each edge as at its centre.
    virtual bool TakesPressesAllOver(const std::string& path, std::string& why) { return TakesPresses(path, why); }
    virtual bool ObjectExists(const std::string& path) = 0;
    // The game marks the object as a thing to touch next and it would react
    // now (marked), or the idle hint shows on it (hinted).
    virtual bool ObjectMarked(const std::string& path) = 0;
    virtual bool ObjectHinted(const std::string& path) = 0;
    // Scrolls the scroll view that holds the object so the object sits in
    // its middle (as far as the list goes); false with why when it cannot.
    virtual bool ScrollTo(const std::string& path, std::string& why) {
        why = "this host cannot scroll";
        return false;
    }
    // The stored value as text; false when the key is absent.
    virtual bool PrefText(const std::string& key, std::string& value) = 0;
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    virtual void Relaunch() = 0;
    // The app goes to the background (false) or comes back (true).
    virtual void Focus(bool focused) = 0;
};

} // namespace mirel
