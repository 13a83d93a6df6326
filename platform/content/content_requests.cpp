/*
 * Names the download states and lets a holder give up a download; Release changes only the handle,
 * and ContentSystem::Poll later acts on its flag.
 */
#include "platform/content/content_requests.h"

namespace engine {

const char* DownloadStatusName(DownloadStatus status) {
    switch (status) {
    case DownloadStatus::InProgress: return "in progress";
    case DownloadStatus::Succeeded: return "succeeded";
    case DownloadStatus::Failed: return "failed";
    }
    return "?";
}

void ContentDownload::Release() {
    if (released) return;
    released = true;
    // A download that already ended keeps its result.
    if (status == DownloadStatus::InProgress) {
        status = DownloadStatus::Failed;
        error = "released before it finished";
    }
}

} // namespace engine
