#pragma once
// What the game holds while it waits on the content system: the answer to
// "how much is still to download" and a running download. Both are filled on
// the main thread by ContentSystem::Poll and read by polling, once a frame.
#include <string>

namespace engine {

class ContentSizeQuery {
public:
    const std::string& Address() const { return address; }
    bool IsDone() const { return done; }
    // Answered with a size; false when the address or catalogue could not be had.
    bool Ok() const { return done && error.empty(); }
    // Bytes still to download; 0 when everything is on the device. Only
    // meaningful when Ok(): a failed query is not "nothing to download".
    long long Bytes() const { return bytes; }
    const std::string& Error() const { return error; }

private:
    friend class ContentSystem;
    std::string address;
    bool done = false;
    long long bytes = 0;
    std::string error;
};

enum class DownloadStatus { InProgress, Succeeded, Failed };

const char* DownloadStatusName(DownloadStatus status);

class ContentDownload {
public:
    const std::string& Address() const { return address; }
    DownloadStatus Status() const { return status; }
    bool IsDone() const { return status != DownloadStatus::InProgress; }
    // Bytes done over bytes needed, 0..1; never goes back; 1 once succeeded.
    float PercentComplete() const { return fraction; }
    long long BytesNeeded() const { return bytesNeeded; }
    long long BytesDone() const { return bytesDone; }
    // What failed, when Status() is Failed.
    const std::string& Error() const { return error; }

    // The holder is done with it. An unfinished download stops (status
    // Failed) and its partial files are dropped at the next Poll; objects it
    // shares with another download keep coming for that one. Safe to call
    // twice, and after the content system is gone.
    void Release();
    bool Released() const { return released; }

private:
    friend class ContentSystem;
    std::string address;
    DownloadStatus status = DownloadStatus::InProgress;
    float fraction = 0;
    long long bytesNeeded = 0;
    long long bytesDone = 0;
    std::string error;
    bool released = false;
};

} // namespace engine
