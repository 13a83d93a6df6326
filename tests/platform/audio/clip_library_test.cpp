// Loading clip lists and folders: what loads, and what is skipped with a log line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/clip_library.h"
#include "platform/core/file_source.h"
#include "platform/core/log.h"
#include "tests/platform/audio/sound_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A folder with a unique name under the system's temp directory, removed with all its contents
// when the test's scope ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "mirel-audio-XXXXXX").string();
        // mkdtemp replaces the X letters in place, so it needs the string's own writable buffer,
        // and the pattern holds the real name afterwards. If it fails, path stays empty.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        // The error code overload reports failure without throwing, which matters in a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void Write(const std::string& name, const std::string& bytes) const {
        // Makes the folders in between first, so a name such as sounds/hen.wav can be written
        // directly; opening the file would not create them.
        fs::create_directories(fs::path(path / fs::path(name)).parent_path());
        std::ofstream(path / fs::path(name), std::ios::binary) << bytes;
    }
    fs::path path;
};

// 250 samples at 1000 Hz, so a clip loaded from these bytes lasts 0.25 s.
const std::string kWav = testing::MakeWav(1, 1, 1000, 16, testing::Pcm16(std::vector<float>(250, 0.1f)));

TEST(ClipLibrary, LoadsAListOfDescriptionsInEitherForm) {
    const char* documents[] = {
        R"([{"name":"pop","kind":"tone","freq":660,"duration":0.12},
            {"name":"ding","kind":"chord","freqs":[523,659],"duration":0.5}])",
        R"({"clips":[{"name":"pop","kind":"tone","freq":660,"duration":0.12},
                     {"name":"ding","kind":"chord","freqs":[523,659],"duration":0.5}]})",
    };
    for (const char* doc : documents) {
        ClipLibrary library;
        EXPECT_EQ(library.LoadDescriptions(doc, "sounds.json", nullptr), 2);
        // Names come back sorted, not in list order: ding precedes pop although pop is listed
        // first.
        EXPECT_EQ(library.Names(), (std::vector<std::string>{"ding", "pop"}));
        EXPECT_NEAR(library.Find("ding")->duration, 0.5, 1e-4);
        EXPECT_FALSE(library.Find("missing"));
    }
}

TEST(ClipLibrary, ABrokenDocumentLoadsNothingAndSaysWhy) {
    struct Case { const char* document; const char* logged; };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"clips\": [", "not valid JSON"},
        {"\xff\xfe garbage", "not valid JSON"},
        {R"({"sounds": []})", "no \"clips\" list"},
        {R"({"clips": {"name": "pop"}})", "does not hold a list"},
        {"42", "does not hold a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        ClipLibrary library;
        // A clip is already in the library before the broken document arrives, so a load that
        // cleared the library first would be noticed.
        library.Add(MakePcmClip("kept", 1000, {0.0f}));
        // A new capture for each case keeps the count of one error from adding up over the loop.
        LogCapture log;
        EXPECT_EQ(library.LoadDescriptions(c.document, "sounds.json", nullptr), 0);
        EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("sounds.json"));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(library.Has("kept")) << "what was loaded before stays";
    }
}

TEST(ClipLibrary, BadEntriesAreSkippedAndTheRestLoad) {
    ScratchFolder folder;
    folder.Write("sounds/hen.wav", kWav);
    folder.Write("sounds/broken.wav", "RIFF....WAVEjunk");
    FolderSource files(folder.path.string());
    const char* doc = R"([
        {"name":"pop","kind":"tone","freq":660,"duration":0.12},
        {"kind":"tone","freq":660},
        "just a string",
        {"name":"hen","file":"sounds/hen.wav"},
        {"name":"gone","file":"sounds/missing.wav"},
        {"name":"bad","file":"sounds/broken.wav"},
        {"name":"escape","file":"../outside.wav"},
        {"file":"sounds/hen.wav"},
        {"name":"pop","kind":"noise","duration":0.3}
    ])";
    LogCapture log;
    ClipLibrary library;
    // The result counts entries that loaded, not names in the library. Pop loads twice and hen
    // once, which gives 3, while only two names remain.
    EXPECT_EQ(library.LoadDescriptions(doc, "list.json", &files), 3); // pop, hen, pop again
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"hen", "pop"}));
    EXPECT_NEAR(library.Find("hen")->duration, 0.25, 1e-9);
    EXPECT_NEAR(library.Find("pop")->duration, 0.3, 1e-4) << "a later entry of the same name replaces it";
    EXPECT_TRUE(log.Contains("sounds/missing.wav"));
    EXPECT_TRUE(log.Contains("sounds/broken.wav"));
    EXPECT_TRUE(log.Contains("../outside.wav"));
    EXPECT_TRUE(log.Contains("replaces an earlier one"));
}

TEST(ClipLibrary, AFileEntryWithoutAFileSourceIsSkipped) {
    ClipLibrary library;
    LogCapture log;
    EXPECT_EQ(library.LoadDescriptions(R"([{"name":"hen","file":"hen.wav"}])", "list.json", nullptr), 0);
    EXPECT_TRUE(log.Contains("no file source"));
}

// File paths inside a list start at the source's root, not at the list's own folder:
// audio/clips.json names audio/hen.wav in full.
TEST(ClipLibrary, LoadsAListThroughAFileSource) {
    ScratchFolder folder;
    folder.Write("audio/clips.json", R"({"clips":[{"name":"hen","file":"audio/hen.wav"},
                                               {"name":"pop","kind":"tone","freq":500,"duration":0.1}]})");
    folder.Write("audio/hen.wav", kWav);
    FolderSource files(folder.path.string());
    ClipLibrary library;
    EXPECT_EQ(library.LoadList(files, "audio/clips.json"), 2);

    LogCapture log;
    EXPECT_EQ(library.LoadList(files, "audio/none.json"), 0);
    EXPECT_TRUE(log.Contains("cannot read clip list audio/none.json"));
}

TEST(ClipLibrary, LoadsAFolderOfDescriptionsAndSoundFiles) {
    ScratchFolder folder;
    folder.Write("farm.json", R"([{"name":"moo","kind":"sweep","from":200,"to":120,"duration":0.6}])");
    folder.Write("Hen.WAV", kWav);
    folder.Write("notes.txt", "not a sound");
    folder.Write("broken.json", "{");
    folder.Write("broken.ogg", "OggS but nothing else");
    folder.Write("empty.wav", "");
    // A folder whose name ends like a sound file. It must be passed over in silence, or the error
    // count below would be 4.
    fs::create_directories(folder.path / "nested.wav");

    ClipLibrary library;
    LogCapture log;
    EXPECT_EQ(library.LoadFolder(folder.path.string()), 2);
    // The clip from Hen.WAV is named after the file without its extension and keeps its capital
    // letter, while the extension matches in upper case too. Moo takes its name from the entry
    // inside farm.json, not from the file.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Hen", "moo"}));
    // Only files that look like clips but cannot be read are errors; notes.txt is ignored without
    // one.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 3); // broken.json, broken.ogg, empty.wav
}

TEST(ClipLibrary, AMissingFolderLoadsNothing) {
    ClipLibrary library;
    LogCapture log;
    // A folder that does not exist gives a count of 0 and one logged error, so the caller gets a
    // normal return.
    EXPECT_EQ(library.LoadFolder("/nonexistent/mirel/sounds"), 0);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

} // namespace
} // namespace engine
