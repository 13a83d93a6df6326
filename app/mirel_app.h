#pragma once
// One run of the game: the world with its systems, content, preferences and
// the first scene. The window loop and the headless runner both drive it a
// frame at a time; relaunching builds a fresh one on the same data folder.
#include <memory>
#include <string>

#include "app/settings.h"
#include "platform/core/world.h"

namespace engine {
class ContentSystem;
class TemplateLibrary;
class SceneFileLoader;
class AudioSystem;
class Renderer;
class RenderTarget;
class ContentDownload;
} // namespace engine

namespace mirel {

class MirelApp {
public:
    explicit MirelApp(const Settings& settings);
    ~MirelApp();
    MirelApp(const MirelApp&) = delete;
    MirelApp& operator=(const MirelApp&) = delete;

    // Opens the data folder, preferences and content, and asks for the first
    // scene (it appears at the end of the first frame). False when the run
    // cannot start at all.
    bool Start(std::string& error);
    void Frame(float dt);
    // The app went to the background (false) or came back (true): a held
    // pointer is let go, and coming back checks the connection again.
    void ApplicationFocus(bool focused);
    // Ends the run as the system would: quit hooks, then everything freed.
    void Shutdown();

    engine::World& GetWorld() { return *world; }
    engine::ContentSystem& Content() { return *content; }
    // Draws the current state of the world into target.
    void Render(engine::RenderTarget& target);
    // Tells the world how large the screen it is shown on is.
    void SetScreenSize(int width, int height);
    const Settings& GetSettings() const { return settings; }
    bool QuitRequested() const { return world && world->QuitRequested(); }

    static const char* FirstScene();

private:
    Settings settings;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::ContentSystem> content;
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::SceneFileLoader> scenes;
    std::unique_ptr<engine::Renderer> renderer;
    // A scene asked for by name that is not on the device yet is fetched first.
    std::shared_ptr<engine::ContentDownload> startDownload;
};

} // namespace mirel
