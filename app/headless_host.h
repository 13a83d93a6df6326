#pragma once
// Drives a MirelApp for scenario scripts on the virtual clock: pointer and
// keys go in as the window would send them, screenshots come out of the
// headless renderer, and relaunch starts a new run on the same data folder.
#include <memory>
#include <string>
#include <vector>

#include "app/mirel_app.h"
#include "app/script/script_host.h"
#include "platform/core/handle.h"
#include "platform/render/headless_target.h"

namespace mirel {

class HeadlessHost : public ScriptHost {
public:
    explicit HeadlessHost(const Settings& settings);
    ~HeadlessHost() override;
    bool Start(std::string& error);
    MirelApp& App() { return *app; }

    void Frame() override;
    float FrameSeconds() const override { return 1.0f / float(settings.fps); }
    bool ObjectPoint(const std::string& path, engine::Vec2& world) override;
    void PointerDown(engine::Vec2 world) override;
    void PointerMove(engine::Vec2 world) override;
    void PointerUp(engine::Vec2 world) override;
    void Key(const std::string& name) override;
    std::string ActiveSceneName() override;
    bool ObjectActive(const std::string& path) override;
    bool TakesPresses(const std::string& path, std::string& why) override;
    bool TakesPressesAllOver(const std::string& path, std::string& why) override;
    bool ObjectMarked(const std::string& path) override;
    bool ObjectHinted(const std::string& path) override;
    bool ObjectExists(const std::string& path) override;
    bool PrefText(const std::string& key, std::string& value) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    // Draws the world into a picture of any size (a small one costs little);
    // the screen presses are aimed at stays the host's own.
    void Draw(engine::HeadlessTarget& picture);
    void Relaunch() override;
    void Focus(bool focused) override;

private:
    engine::Object* FindAny(const std::string& path);
    engine::Object* FindNamed(const std::string& path);
    engine::Object* FindMarked(bool target);
    bool InAMark(const engine::Object* o);
    bool ObjectPointAt(const std::string& path, engine::Vec2 fraction, engine::Vec2& world);
    bool TakesPressesAt(const std::string& path, engine::Vec2 fraction, std::string& why);
    Settings settings;
    // the mark "@marked" last named: its target stays reachable while the
    // item it names is being dragged (and so no longer ready)
    engine::Handle<engine::Object> lastMarkItem, lastMarkTarget;
    std::unique_ptr<MirelApp> app;
    std::vector<std::string> keysToRelease;
    engine::HeadlessTarget target;
};

} // namespace mirel
