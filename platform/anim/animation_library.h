#pragma once
// Animation documents by content path ("animators/lid.json",
// "skeletons/guide.json"), each read once and shared. A document that cannot
// be read is logged once and gives empty data (an animator that does nothing,
// a skeleton without bones), so callers never see a null.
//
// Files are read through the file source set here; without one, through the
// file source of the shared art cache (the one image sprites come from).
#include <map>
#include <string>

#include "platform/anim/animator_controller.h"
#include "platform/anim/skeleton_data.h"

namespace engine {

class FileSource;

class AnimationLibrary {
public:
    // Forgets what was read, so documents are read again from the new source.
    void SetFileSource(const FileSource* files);
    const FileSource* GetFileSource() const;

    ControllerRef Controller(const std::string& path);
    SkeletonDataRef Skeleton(const std::string& path);
    // Forgets every document (after new content arrived); animators and
    // skeletons keep the data they hold.
    void Clear();

private:
    bool ReadFile(const std::string& path, std::string& bytes);

    const FileSource* files = nullptr;
    std::map<std::string, ControllerRef> controllers;
    std::map<std::string, SkeletonDataRef> skeletons;
};

} // namespace engine
