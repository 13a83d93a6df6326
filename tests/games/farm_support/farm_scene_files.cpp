/*
 * Serves the farm's content files to the engine and loads FarmScene from them. The animation
 * library, the templates and the scene loader all read through this one object, so a file replaced
 * with Put before Load reaches each of them. The world is given plain pointers to this object and
 * its loader, so keep it alive while the world uses them.
 */
#include "tests/games/farm_support/farm_scene_files.h"

#include <cstdlib>

#include "games/farm/harvest/register_farm_harvest_types.h"
#include "games/farm/pests/register_farm_pests_types.h"
#include "games/farm/register_farm_types.h"
#include "games/farm/store/register_farm_store_types.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_types.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "platform/physics/contact_area.h"
#include "platform/render/render_types.h"
#include "shell/shell_types.h"

namespace farmsupport {

std::string FarmSceneFiles::SourceRoot() {
    // Without the variable, paths are relative to the working directory.
    const char* dir = std::getenv("MIREL_SOURCE_DIR");
    return dir ? dir : ".";
}

FarmSceneFiles::FarmSceneFiles() : farm(SourceRoot() + "/content/games/farm"), common(SourceRoot() + "/content/common") {
    // Registered here so that the types are known before Load reads files that name them.
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    RegisterShellTypes();
    com::wrenlet::mirel::farm::RegisterFarmTypes();
    com::wrenlet::mirel::farm::RegisterFarmHarvestTypes();
    com::wrenlet::mirel::farm::RegisterFarmPestsTypes();
    com::wrenlet::mirel::farm::RegisterFarmStoreTypes();
}

// Defined here because the header only forward-declares the two classes held by unique_ptr, and
// deleting them needs their full types.
FarmSceneFiles::~FarmSceneFiles() = default;

bool FarmSceneFiles::Read(const std::string& path, std::string& bytes, std::string& error) const {
    // The first layer holding the path wins: replaced bytes, then the farm's folder, then the
    // shared one, which also supplies the error for a path found nowhere.
    if (override_.Exists(path)) return override_.Read(path, bytes, error);
    if (farm.Exists(path)) return farm.Read(path, bytes, error);
    return common.Read(path, bytes, error);
}

bool FarmSceneFiles::Exists(const std::string& path) const {
    return override_.Exists(path) || farm.Exists(path) || common.Exists(path);
}

bool FarmSceneFiles::Load(engine::World& world) {
    engine::AnimationSystem::Of(world).Library().SetFileSource(this);
    templates = std::make_unique<engine::TemplateLibrary>(*this);
    loader = std::make_unique<engine::SceneFileLoader>(*this, *templates);
    world.SetSceneLoader(loader.get());
    auto op = world.LoadScene("FarmScene");
    // The request is carried out during this frame, so the status is read only afterwards.
    world.Step(1.0f / 60.0f);
    return op->status == engine::LoadStatus::Succeeded;
}

std::string FarmSceneFiles::Problems() const {
    std::string all;
    // Before the first Load there is no loader, and the result is empty.
    if (loader)
        for (auto& p : loader->Problems()) all += p.Text() + "\n";
    return all;
}

} // namespace farmsupport
