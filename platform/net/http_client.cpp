/*
 * Runs HTTP transfers on a background thread through one libcurl multi handle and reports the
 * results to callbacks on the thread that calls Poll. Submit keeps the callbacks in pending and
 * gives the transfer to the Worker, whose Loop moves it from queued to active and, when it is
 * done, to finished, either directly or through the finisher threads. Poll matches finished
 * responses to pending by id, so a cancelled id is dropped without a callback. The callbacks stay
 * outside the Worker; the lists its threads exchange are guarded by its mutex.
 */
#include "platform/net/http_client.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "platform/core/log.h"
#include "platform/net/http_transfer.h"

namespace engine {
namespace {

void GlobalInitOnce() {
    // libcurl's global setup has to come before its handles are made, and several clients share
    // this one run of it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// The worker thread and what it shares with the main thread (under mutex).
struct HttpClient::Worker {
    explicit Worker(HttpClientSettings s) : settings(std::move(s)) {
        // With no slot at all, Loop would never start a queued transfer and no finisher would
        // exist.
        if (settings.maxParallel < 1) settings.maxParallel = 1;
        multi = curl_multi_init();
        // Threads start in the body, after multi is made and when all members, including those
        // declared below thread, are constructed.
        thread = std::thread([this] { Loop(); });
        for (int i = 0; i < settings.maxParallel; ++i) finishers.emplace_back([this] { FinishLoop(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            // Set under the mutex so that a finisher between testing its condition and falling
            // asleep cannot miss the notification.
            stop = true;
        }
        curl_multi_wakeup(multi);
        finishCv.notify_all();
        thread.join();
        for (auto& f : finishers) f.join();
        // The loop has been joined, so active can be used from here. Easy handles must leave the
        // multi handle before it is cleaned up.
        for (auto& [easy, t] : active) curl_multi_remove_handle(multi, easy);
        active.clear();
        curl_multi_cleanup(multi);
    }

    void Submit(std::unique_ptr<HttpTransfer> t) {
        {
            std::lock_guard lock(mutex);
            queued.push_back(std::move(t));
        }
        // Loop may be asleep in curl_multi_poll; libcurl allows this call from another thread, and
        // it spares the transfer a wait of up to 100 ms.
        curl_multi_wakeup(multi);
    }

    void Cancel(HttpRequestId id) {
        {
            std::lock_guard lock(mutex);
            cancels.insert(id);
        }
        curl_multi_wakeup(multi);
    }

    std::vector<std::pair<HttpRequestId, HttpResponse>> TakeFinished() {
        std::lock_guard lock(mutex);
        // Empties the list in one step under the lock. The callbacks then run without it, so they
        // may submit or cancel without a deadlock.
        return std::exchange(finished, {});
    }

    void Loop() {
        for (;;) {
            std::vector<std::unique_ptr<HttpTransfer>> starting;
            {
                std::lock_guard lock(mutex);
                if (stop) return;
                for (HttpRequestId id : cancels) {
                    // A cancelled transfer may be waiting or running, so both places are searched;
                    // erasing it destroys it without a response.
                    std::erase_if(queued, [id](auto& t) { return t->Id() == id; });
                    for (auto it = active.begin(); it != active.end(); ++it)
                        if (it->second->Id() == id) {
                            curl_multi_remove_handle(multi, it->first);
                            active.erase(it);
                            break;
                        }
                }
                // Ids found in neither place are forgotten as well. A response for one may still
                // be delivered, and Poll drops it because its pending entry is gone.
                cancels.clear();
                // Transfers in starting are not in active yet, so they are counted separately.
                // With maxParallel 4, three active and two queued, one starts.
                while (!queued.empty() && int(active.size() + starting.size()) < settings.maxParallel) {
                    starting.push_back(std::move(queued.front()));
                    queued.pop_front();
                }
            }
            // Opening files (and hashing a partial one) happens outside the lock.
            for (auto& t : starting) {
                // A transfer that cannot be prepared never enters the multi handle, but still
                // delivers a response so that its caller hears of it.
                if (!t->Prepare(settings.userAgent)) {
                    Deliver(t->Id(), t->Finish(CURLE_OK));
                    continue;
                }
                CURL* easy = t->Easy();
                curl_multi_add_handle(multi, easy);
                active[easy] = std::move(t);
            }

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            bool freedSlot = false;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                // Copied before the handle is removed, because libcurl's message does not outlive
                // that call.
                CURLcode code = msg->data.result;
                curl_multi_remove_handle(multi, msg->easy_handle);
                std::unique_ptr<HttpTransfer> t = std::move(it->second);
                active.erase(it);
                if (t->SlowToFinish()) {
                    // Syncing a file to disk takes milliseconds; other transfers go on meanwhile.
                    std::lock_guard lock(mutex);
                    // The curl result travels with the transfer, since Finish needs it on the
                    // other thread.
                    finishing.emplace_back(std::move(t), code);
                    finishCv.notify_one();
                } else {
                    Deliver(t->Id(), t->Finish(code));
                }
                // A slow transfer has left active too, so its slot is free before its file is
                // synced.
                freedSlot = true;
            }
            if (freedSlot) {
                std::lock_guard lock(mutex);
                if (!queued.empty()) continue; // start the next ones without waiting
            }
            // Sleeps until there is socket activity, a wakeup or 100 ms have passed.
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
    }

    void FinishLoop() {
        for (;;) {
            std::unique_lock lock(mutex);
            finishCv.wait(lock, [this] { return stop || !finishing.empty(); });
            if (stop) return; // files not yet synced are left for their owners to clean up
            // Moved out before pop_front destroys the element. The lock is then released, so one
            // slow Finish does not hold up the other threads.
            auto [t, code] = std::move(finishing.front());
            finishing.pop_front();
            lock.unlock();
            HttpResponse response = t->Finish(code);
            HttpRequestId id = t->Id();
            // Destroyed before delivery, so whatever the transfer holds is released by the time
            // the callback can run.
            t.reset();
            Deliver(id, std::move(response));
        }
    }

    void Deliver(HttpRequestId id, HttpResponse response) {
        std::lock_guard lock(mutex);
        // Catches a cancel that Loop has not processed yet.
        if (cancels.count(id)) return;
        finished.emplace_back(id, std::move(response));
    }

    HttpClientSettings settings;
    CURLM* multi = nullptr;
    std::thread thread;

    std::mutex mutex;
    bool stop = false;
    std::deque<std::unique_ptr<HttpTransfer>> queued;
    std::set<HttpRequestId> cancels;
    std::vector<std::pair<HttpRequestId, HttpResponse>> finished;
    std::deque<std::pair<std::unique_ptr<HttpTransfer>, CURLcode>> finishing;
    std::condition_variable finishCv;
    std::vector<std::thread> finishers;

    std::map<CURL*, std::unique_ptr<HttpTransfer>> active; // worker thread only
};

const char* HttpFailureName(HttpFailure failure) {
    switch (failure) {
    case HttpFailure::None: return "none";
    case HttpFailure::NotFound: return "not found";
    case HttpFailure::HttpStatus: return "http status";
    case HttpFailure::Timeout: return "timeout";
    case HttpFailure::Connection: return "connection";
    case HttpFailure::Tls: return "tls";
    case HttpFailure::TooLarge: return "too large";
    case HttpFailure::WriteFailed: return "write failed";
    case HttpFailure::BadResponse: return "bad response";
    case HttpFailure::BadRequest: return "bad request";
    case HttpFailure::Other: return "other";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "other";
}

bool HttpResponse::Retryable() const {
    switch (failure) {
    case HttpFailure::Timeout:
    case HttpFailure::Connection:
    case HttpFailure::BadResponse: return true;
    // A request timeout (408), too many requests (429) and server errors may pass with time; a 403
    // would most likely be repeated, so it gives false.
    case HttpFailure::HttpStatus: return status == 408 || status == 429 || status >= 500;
    default: return false;
    }
}

HttpClient::HttpClient(HttpClientSettings settings) {
    GlobalInitOnce();
    worker = std::make_unique<Worker>(std::move(settings));
}

HttpClient::~HttpClient() = default;

HttpRequestId HttpClient::Get(const std::string& url, HttpRequestOptions options, HttpCallback done) {
    return Submit("GET", url, {}, {}, std::move(options), std::move(done));
}

HttpRequestId HttpClient::Post(const std::string& url, std::string body, std::string contentType,
                               HttpRequestOptions options, HttpCallback done) {
    return Submit("POST", url, std::move(body), std::move(contentType), std::move(options), std::move(done));
}

HttpRequestId HttpClient::Submit(std::string method, const std::string& url, std::string body,
                                 std::string contentType, HttpRequestOptions options, HttpCallback done) {
    HttpRequestId id = nextId++;
    // Shared between the transfer and the pending entry, because after a cancel either may outlive
    // the other.
    auto progress = std::make_shared<HttpProgress>();
    Waiting w;
    w.callback = std::move(done);
    w.onProgress = std::move(options.onProgress);
    w.receiverGone = options.receiverGone;
    w.progress = progress;
    pending.emplace(id, std::move(w));
    options.onProgress = nullptr; // main-thread state stays on the main thread
    options.receiverGone.reset();
    worker->Submit(std::make_unique<HttpTransfer>(id, std::move(method), url, std::move(body),
                                                  std::move(contentType), std::move(options), progress));
    return id;
}

void HttpClient::Cancel(HttpRequestId id) {
    // erase tells whether the id was still waiting, so an unknown, finished or repeated cancel
    // does nothing. The callback is destroyed here and will not be called.
    if (pending.erase(id)) worker->Cancel(id);
}

void HttpClient::CancelAll() {
    // Cancel erases from pending, so the ids are collected before the first one is cancelled.
    std::vector<HttpRequestId> ids;
    for (auto& [id, w] : pending) ids.push_back(id);
    for (HttpRequestId id : ids) Cancel(id);
}

void HttpClient::Poll() {
    // A receiver that is gone no longer needs its transfer.
    std::vector<HttpRequestId> orphans;
    for (auto& [id, w] : pending)
        if (w.receiverGone && *w.receiverGone) orphans.push_back(id);
    for (HttpRequestId id : orphans) Cancel(id);

    // Handlers are copied out because one may submit or cancel requests, which would change
    // pending during the walk or destroy the function being run.
    std::vector<std::pair<HttpRequestId, std::function<void(long long, long long)>>> reports;
    for (auto& [id, w] : pending) {
        if (!w.onProgress) continue;
        long long received = w.progress->received;
        // No call is made while the byte count stands still between two polls.
        if (received == w.lastReceived) continue;
        w.lastReceived = received;
        reports.emplace_back(id, w.onProgress);
    }
    for (auto& [id, fn] : reports) {
        auto it = pending.find(id); // an earlier report may have cancelled it
        if (it == pending.end()) continue;
        try {
            fn(it->second.progress->received, it->second.progress->total);
        } catch (const std::exception& e) {
            LogError(std::string("http progress handler failed: ") + e.what());
        }
    }

    for (auto& [id, response] : worker->TakeFinished()) {
        auto it = pending.find(id);
        if (it == pending.end()) continue; // cancelled after it finished
        // Taken out and erased before the call, so the handler may start new requests, and
        // cancelling its own id has no effect.
        Waiting w = std::move(it->second);
        pending.erase(it);
        // Checked again because an earlier handler in this same Poll may have ended this receiver.
        if (w.receiverGone && *w.receiverGone) continue;
        if (!w.callback) continue;
        try {
            w.callback(response);
        } catch (const std::exception& e) {
            LogError(std::string("http completion handler failed: ") + e.what());
        } catch (...) {
            LogError("http completion handler failed");
        }
    }
}

} // namespace engine
