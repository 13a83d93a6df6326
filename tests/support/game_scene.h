#pragma once
// Loading a game's real scene in a test, as the app serves it: every
// component type of the program registered, the scene, its templates,
// skeletons and sound list read from the game's label in the source tree
// over the built-in content (content/menus and content/common).
//
//   testsupport::GameScene game("farm");          // label = folder under content/games
//   ASSERT_TRUE(game.Load("FarmScene")) << game.Problems();
//   EXPECT_EQ(game.Problems(), "");
//   testsupport::StepFor(game.world, 2);
//   EXPECT_GT(game.sounds.Count("pop@Loa1"), 0);
//
// Single files can be replaced before loading (files.Put) to show what
// broken data does.
#include <memory>
#include <string>

#include "platform/core/file_source.h"
#include "platform/core/memory_source.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"
#include "tests/support/sound_recorder.h"
#include "tests/support/world_frames.h"

class RemoteContent;

namespace testsupport {

// The repository's folder (MIREL_SOURCE_DIR, which ctest sets; else ".").
std::string SourceDir();

// A label's content over the built-in content, as one tree of content paths.
class LabelContent : public engine::FileSource {
public:
    explicit LabelContent(const std::string& label);
    bool Read(const std::string& path, std::string& bytes, std::string& error) const override;
    bool Exists(const std::string& path) const override;
    // Serves these bytes for the path from now on.
    void Put(const std::string& path, std::string bytes) { replaced.Put(path, std::move(bytes)); }

private:
    engine::FolderSource game, menus, common;
    engine::MemorySource replaced;
};

// Scenes of one label loaded into a world. While it lives (and until another
// is made) the shell takes this content for the run's: sound lists, which
// scenes exist, downloads that are always done.
class LabelScenes {
public:
    LabelScenes(engine::World& world, const std::string& label);
    ~LabelScenes();
    LabelScenes(const LabelScenes&) = delete;
    LabelScenes& operator=(const LabelScenes&) = delete;

    // Opens the scene in place of the open ones and plays its first frame;
    // false when it could not be loaded at all.
    bool Load(const std::string& scene);
    // The last load's problems, one a line; "" when there were none.
    std::string Problems() const;

    LabelContent files;

private:
    engine::World& world;
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::SceneFileLoader> loader;
    std::unique_ptr<RemoteContent> content;
};

// A world for a game's scene: preferences in memory, the shell's run state
// fresh, every sound recorded, scenes of the label at hand.
class GameScene {
    std::string label; // first: the members below are made from it

public:
    explicit GameScene(const std::string& label);
    ~GameScene();

    bool Load(const std::string& scene) { return scenes.Load(scene); }
    std::string Problems() const { return scenes.Problems(); }
    // An object of the open scenes by path ("Canvas/Home"), inactive ones included.
    engine::Object* Find(const std::string& path) { return world.FindIncludingInactive(path); }

    engine::World world;
    SoundRecorder sounds{world};
    LabelScenes scenes{world, label};
};

} // namespace testsupport
