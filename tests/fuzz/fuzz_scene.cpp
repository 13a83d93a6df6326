// Scene files: any bytes load as a scene (in a world where no hook runs) and
// at worst report problems.
#include <cstdint>
#include <string_view>

#include "app/register_types.h"
#include "platform/core/log.h"
#include "platform/core/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::SetLogToStderr(false);
        mirel::RegisterAllTypes();
        return true;
    }();
    (void)ready;
    engine::CheckSceneBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::CheckTemplateBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
