// Downloads a generated pack (50 MB by default) from a local HTTP server with
// the content system, then fetches the same objects with the curl program at
// the same concurrency, in the same run, and prints both and their ratio.
// The content system also hashes every object and syncs it to disk before it
// counts; curl only writes. Run through download_vs_curl.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/content/bench_pack.h"
#include "platform/content/content_system.h"
#include "platform/core/log.h"
#include "tests/platform/net/test_http_server.h"

using namespace engine;
namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

namespace {

double Seconds(SteadyClock::time_point from) { return std::chrono::duration<double>(SteadyClock::now() - from).count(); }

// Takes a copy, so the caller's order survives. The list must not be empty. With an even count it
// returns the upper of the two middle values: for {4, 1, 3, 2} that is index 2, which is 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One cold download of label "big"; seconds, or a negative value on failure.
double ContentDownloadOnce(const content_bench::BenchPack& pack, const std::string& base, int parallel) {
    // Removed before the system is built, so each round downloads everything again.
    fs::remove_all(pack.root / "cache");
    ContentSettings s;
    s.baseAddress = base;
    s.builtInFolder = pack.pack.string();
    s.cacheFolder = (pack.root / "cache").string();
    s.maxParallel = parallel;
    ContentSystem system(s);
    // Waiting for the catalogue stays outside the timing; curl is likewise handed a ready list of
    // addresses.
    while (system.FetchingCatalogue()) {
        system.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    auto start = SteadyClock::now();
    auto d = system.DownloadDependencies("big");
    while (!d->IsDone()) {
        system.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Taken before the status check, so reporting a failure adds nothing. The 200 microsecond
    // sleep between polls is included, and bounds how finely the end is seen.
    double t = Seconds(start);
    if (d->Status() != DownloadStatus::Succeeded) {
        std::fprintf(stderr, "content download failed: %s\n", d->Error().c_str());
        return -1;
    }
    return t;
}

// Fetches every file in the catalogue with one curl process and returns the seconds, or -1 if curl
// fails or a file has the wrong size.
double CurlOnce(const content_bench::BenchPack& pack, const std::string& base, int parallel) {
    const fs::path out = pack.root / "curl-out";
    // Files left from an earlier round could otherwise pass the size check below.
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path config = pack.root / "curl.cfg";
    {
        // The inner block closes the stream, so the whole list is on file before curl opens it.
        // Each url line is paired with the output line after it.
        std::ofstream cfg(config);
        for (auto& [path, f] : pack.catalogue.files)
            cfg << "url = \"" << base << "/objects/" << f.hash << "\"\noutput = \"" << (out / f.hash).string()
                << "\"\n";
    }
    // --fail turns an HTTP error into a non-zero exit code, where curl would otherwise save the
    // error page as the object.
    std::string command = "curl -s -S --no-progress-meter --fail --parallel --parallel-max " + std::to_string(parallel) + " -K '" +
                          config.string() + "'";
    // The time includes starting the shell and the curl process, which weighs more the smaller the
    // pack is.
    auto start = SteadyClock::now();
    int rc = std::system(command.c_str());
    double t = Seconds(start);
    if (rc != 0) return -1;
    for (auto& [path, f] : pack.catalogue.files)
        if ((long long)fs::file_size(out / f.hash) != f.size) return -1;
    return t;
}

} // namespace

int main(int argc, char** argv) {
    int megabytes = 50, objects = 50, rounds = 3, parallel = 4;
    // Options come in pairs; a last argument without a value is ignored. Values go through atoi,
    // so text that is not a number reads as 0.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        int v = std::atoi(argv[i + 1]);
        if (a == "--mb") megabytes = v;
        else if (a == "--objects") objects = v;
        else if (a == "--rounds") rounds = v;
        else if (a == "--parallel") parallel = v;
        else {
            std::fprintf(stderr, "usage: %s [--mb N] [--objects N] [--rounds N] [--parallel N]\n", argv[0]);
            return 2;
        }
    }
    SetLogToStderr(false);
    // The division rounds down: 50 MB over 3 objects gives 17,476,266 bytes each.
    const size_t objectBytes = size_t(megabytes) * 1024 * 1024 / size_t(std::max(objects, 1));
    content_bench::BenchPack pack(objects, objectBytes, 10);
    testing_http::TestHttpServer server;
    content_bench::Publish(pack, server);
    const std::string base = server.Url("/pack");
    // Computed from the rounded object size, not from the --mb value, plus the one scene file that
    // is packed beside the blobs.
    const double mb = double(objectBytes) * objects / (1024.0 * 1024.0) +
                      double(pack.catalogue.files.at("scenes/BigScene.json").size) / (1024.0 * 1024.0);
    // Checked once up front, so a machine without curl still gets the content system's figures.
    const bool haveCurl = std::system("curl --version > /dev/null 2>&1") == 0;

    std::printf("pack: %d objects, %.1f MiB, from %s, %d at a time\n", objects, mb, base.c_str(), parallel);
    std::printf("%-6s %12s %10s %12s %10s\n", "round", "mirel s", "MiB/s", "curl s", "MiB/s");
    std::vector<double> ours, theirs;
    for (int r = 1; r <= rounds; ++r) {
        double a = ContentDownloadOnce(pack, base, parallel);
        double b = haveCurl ? CurlOnce(pack, base, parallel) : -1;
        // A failed content download ends the run, while a failed curl round is only left out of
        // its median and printed as -1 with a rate of 0.
        if (a < 0) return 1;
        ours.push_back(a);
        if (b > 0) theirs.push_back(b);
        std::printf("%-6d %12.3f %10.1f %12.3f %10.1f\n", r, a, mb / a, b, b > 0 ? mb / b : 0.0);
    }
    if (theirs.empty()) {
        std::printf("curl not run (missing or failed); median mirel %.3f s\n", Median(ours));
        return 0;
    }
    // A ratio of times, so below 1 means the content system was faster and 2.00 means it took
    // twice as long as curl.
    std::printf("median: mirel %.3f s, curl %.3f s, ratio mirel/curl %.2f\n", Median(ours), Median(theirs),
                Median(ours) / Median(theirs));
    return 0;
}
