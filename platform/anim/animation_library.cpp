/*
 * Reads animation documents on first request, logs their problems under the path and keeps the
 * result for later requests. Failed reads are kept as empty data too, so a missing file is not
 * tried or logged again until Clear.
 */
#include "platform/anim/animation_library.h"

#include "platform/core/file_source.h"
#include "platform/core/log.h"
#include "platform/render/art_cache.h"

namespace engine {

void AnimationLibrary::SetFileSource(const FileSource* source) {
    // The pointer is kept without ownership, so the source has to outlive its use here.
    files = source;
    Clear();
}

const FileSource* AnimationLibrary::GetFileSource() const {
    // Decided anew at each call, so a source set later on the shared cache is picked up, though
    // documents already kept stay as they are.
    return files ? files : SharedArtCache().GetFileSource();
}

void AnimationLibrary::Clear() {
    controllers.clear();
    skeletons.clear();
}

bool AnimationLibrary::ReadFile(const std::string& path, std::string& bytes) {
    const FileSource* source = GetFileSource();
    if (!source) {
        LogWarning("animation data " + path + " not read: no file source is set");
        return false;
    }
    std::string error;
    if (!source->Read(path, bytes, error)) {
        LogWarning("animation data " + path + " not read: " + error);
        return false;
    }
    return true;
}

ControllerRef AnimationLibrary::Controller(const std::string& path) {
    if (auto it = controllers.find(path); it != controllers.end()) return it->second;
    std::string bytes;
    AnimProblems problems;
    ControllerRef c;
    if (ReadFile(path, bytes)) {
        c = AnimatorController::ReadText(bytes, problems);
    } else {
        auto empty = std::make_shared<AnimatorController>();
        // With -1 the animator finds no default state to enter and stays idle.
        empty->defaultState = -1;
        c = std::move(empty);
    }
    LogAnimProblems(path, problems);
    controllers[path] = c;
    return c;
}

SkeletonDataRef AnimationLibrary::Skeleton(const std::string& path) {
    if (auto it = skeletons.find(path); it != skeletons.end()) return it->second;
    std::string bytes;
    AnimProblems problems;
    SkeletonDataRef s = ReadFile(path, bytes) ? SkeletonData::ReadText(bytes, problems) : std::make_shared<SkeletonData>();
    LogAnimProblems(path, problems);
    skeletons[path] = s;
    return s;
}

} // namespace engine
