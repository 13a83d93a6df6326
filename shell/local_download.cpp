/*
 * Warms the cache with two scenes in one background routine: it asks for both sizes, then fetches
 * both side by side.
 */
#include "shell/local_download.h"

#include "platform/core/type_builder.h"
#include "shell/remote_content.h"

ENGINE_DEFINE_COMPONENT(LocalDownload)

void LocalDownload::Describe(engine::TypeBuilder<LocalDownload>&) {}

void LocalDownload::OnStart() { StartRoutine(Fetch()); }

engine::Routine LocalDownload::Fetch() {
    RemoteContent& content = RemoteContent::For(*GetWorld());
    auto bathroom = content.GetDownloadSize("scenes/bathroom.json");
    auto bedroom = content.GetDownloadSize("scenes/bedroom.json");
    co_await engine::Until([&bathroom, &bedroom] { return bathroom->IsDone() && bedroom->IsDone(); });
    // The bathroom's answer decides for both: a failed size query or zero bytes left ends the
    // routine before either download starts.
    if (!bathroom->Ok() || bathroom->Bytes() <= 0) co_return;
    auto first = content.DownloadDependencies("scenes/bathroom.json");
    auto second = content.DownloadDependencies("scenes/bedroom.json");
    // Both downloads are already running, so the order of these two waits costs no time.
    co_await engine::Until([&second] { return second->IsDone(); });
    co_await engine::Until([&first] { return first->IsDone(); });
    // Both handles are given back (the downloads' objects stay cached).
    first->Release();
    second->Release();
}
