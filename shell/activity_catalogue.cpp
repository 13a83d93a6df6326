/*
 * Reads the activities file and turns it into the card list and the next button's order. Read
 * fetches the text through RemoteContent and gives it to Parse, which checks and sorts the
 * entries; Offered then filters them by the developer setting and by the scenes the content holds.
 * NextCycle works on whatever list it is given and applies the developer setting again. Problems
 * in the file are reported through one EntryContext, whose where must be set before each check so
 * that the warning names the right place.
 */
#include "shell/activity_catalogue.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/content/catalogue.h"
#include "platform/core/file_source.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_codec.h"
#include "shell/remote_content.h"

namespace {

using Json = nlohmann::json;

// Shared by the whole process. It affects Offered and NextCycle, while Parse and Read return
// developer entries regardless.
bool showDeveloper = false;

// Value readers report through this; each report is one warning naming the entry.
class EntryContext : public engine::FieldContext {
public:
    // The place being checked, such as "abc: activity 2", which gives a warning starting
    // "activities.json: abc: activity 2: ".
    std::string where;
    void Problem(const std::string& message) override {
        engine::LogWarning(std::string(ActivityCatalogue::Path) + ": " + where + ": " + message);
    }
    // Activities are read outside any scene, so a reference to an object is reported and answered
    // with null.
    void ResolveObject(const Json&, std::function<void(engine::Object*)> assign) override {
        Problem("an activity cannot name scene objects");
        assign(nullptr);
    }
    std::shared_ptr<const engine::Template> LoadTemplate(const std::string&) override {
        Problem("an activity cannot name templates");
        return nullptr;
    }
};

bool ReadOrder(const Json& j, int& out, EntryContext& ctx, const char* key) {
    // The range is tested as a double before narrowing, so 5000000000 is refused instead of being
    // cut down to some other int. 2.0 is refused too, as JSON holds it as a float. On failure out
    // is untouched and the caller's default stands.
    if (j.is_number_integer() && j.get<double>() >= -100000 && j.get<double>() <= 100000) {
        out = j.get<int>();
        return true;
    }
    ctx.Problem(std::string(key) + " must be a whole number (-100000..100000)");
    return false;
}

// One entry; false when it cannot be offered at all.
bool ReadEntry(const Json& j, const std::string& label, Activity& a, EntryContext& ctx) {
    if (!j.is_object()) {
        ctx.Problem("an activity is an object; left out");
        return false;
    }
    a.label = label;
    for (auto& [key, value] : j.items()) {
        if (key == "scene") {
            // An unusable name is passed over here without a warning; scene stays empty and the
            // check after the loop reports it, which also covers a missing key.
            if (value.is_string() && engine::Catalogue::IsValidName(value.get<std::string>())) a.scene = value;
        } else if (key == "art") {
            // Read into a local, so a failed read cannot leave a half-filled sprite in the
            // activity.
            engine::Sprite art;
            if (engine::FieldCodec<engine::Sprite>::Read(value, art, ctx)) a.art = art;
        } else if (key == "colors") {
            engine::Color from, to;
            // Both colours must be read before the pair is set, so a card never gets half a
            // gradient.
            if (value.is_array() && value.size() == 2 && engine::FieldCodec<engine::Color>::Read(value[0], from, ctx) &&
                engine::FieldCodec<engine::Color>::Read(value[1], to, ctx))
                a.colors = std::make_pair(from, to);
            else
                ctx.Problem("colors must be two colours, bottom then top; the card keeps its own");
        } else if (key == "listOrder") {
            ReadOrder(value, a.listOrder, ctx, "listOrder");
        } else if (key == "nextOrder") {
            // Goes through a local because nextOrder is optional: a bad value leaves it unset,
            // which keeps the activity out of the cycle instead of placing it at 0.
            int order = 0;
            if (ReadOrder(value, order, ctx, "nextOrder")) a.nextOrder = order;
        } else if (key == "developer") {
            if (value.is_boolean()) a.developer = value.get<bool>();
            else ctx.Problem("developer must be true or false");
        } else {
            ctx.Problem("unknown key \"" + key + "\" (scene, art, colors, listOrder, nextOrder, developer)");
        }
    }
    if (a.scene.empty()) {
        ctx.Problem("no usable \"scene\" (a scene name: letters, digits, '_', '-', '.'); left out");
        return false;
    }
    return true;
}

} // namespace

std::vector<Activity> ActivityCatalogue::Parse(std::string_view text) {
    std::vector<Activity> out;
    EntryContext ctx;
    // Exceptions are off, so broken text gives a discarded value, and comments in the file are
    // accepted.
    Json root = Json::parse(text, nullptr, false, /*ignore_comments=*/true);
    // The contains test has to come before root["games"], because operator[] on a non-const object
    // inserts a missing key.
    if (root.is_discarded() || !root.is_object() || !root.contains("games") || !root["games"].is_object()) {
        ctx.where = "file";
        ctx.Problem("expected {\"format\": 1, \"games\": {label: manifest}}; no activities are offered");
        return out;
    }
    const Json* format = root.contains("format") ? &root["format"] : nullptr;
    if (!format || !format->is_number_integer() || format->get<double>() != 1) {
        ctx.where = "file";
        ctx.Problem("format " + (format ? format->dump() : std::string("missing")) + " is not 1; no activities are offered");
        return out;
    }
    // Shared across all labels, so a scene is taken once in the whole file. The JSON object
    // iterates its keys in sorted order, so if labels "a" and "b" both offer a scene, the entry
    // under "a" stays.
    std::set<std::string> scenes;
    for (auto& [label, manifest] : root["games"].items()) {
        ctx.where = label;
        const Json* list = manifest.is_object() && manifest.contains("activities") ? &manifest["activities"] : nullptr;
        if (!engine::Catalogue::IsValidName(label) || !list || !list->is_array()) {
            ctx.Problem("a manifest is {\"activities\": [...]} under a usable label; left out");
            continue;
        }
        for (auto& [key, value] : manifest.items())
            if (key != "activities") ctx.Problem("unknown key \"" + key + "\" in the manifest");
        for (size_t i = 0; i < list->size(); ++i) {
            // Counted from 1 in warnings, so index 0 is "activity 1".
            ctx.where = label + ": activity " + std::to_string(i + 1);
            Activity a;
            if (!ReadEntry((*list)[i], label, a, ctx)) continue;
            // Runs after ReadEntry has accepted the entry, so a rejected one does not claim its
            // scene and block a later good one.
            if (!scenes.insert(a.scene).second) {
                ctx.Problem("scene " + a.scene + " is offered twice; this one is left out");
                continue;
            }
            out.push_back(std::move(a));
        }
    }
    // Scenes are unique by now, so comparing them last settles every tie and the result does not
    // depend on the order in the file.
    std::stable_sort(out.begin(), out.end(), [](const Activity& a, const Activity& b) {
        if (a.listOrder != b.listOrder) return a.listOrder < b.listOrder;
        return a.label != b.label ? a.label < b.label : a.scene < b.scene;
    });
    return out;
}

std::vector<Activity> ActivityCatalogue::Read(engine::World& world) {
    const engine::FileSource* files = RemoteContent::For(world).Files();
    std::string bytes, error;
    // An absent file is a plain log line; a file that exists but cannot be read is a warning. Both
    // give an empty list.
    if (!files || !files->Exists(Path)) {
        engine::Log(std::string("ActivityCatalogue: the content has no ") + Path + "; no activities are offered");
        return {};
    }
    if (!files->Read(Path, bytes, error)) {
        engine::LogWarning(std::string("ActivityCatalogue: ") + Path + " cannot be read (" + error +
                           "); no activities are offered");
        return {};
    }
    return Parse(bytes);
}

std::vector<Activity> ActivityCatalogue::Offered(engine::World& world) {
    RemoteContent& content = RemoteContent::For(world);
    std::vector<Activity> out;
    // Read returns a temporary that lives until the loop ends, so its entries can be moved out.
    for (Activity& a : Read(world)) {
        if (a.developer && !showDeveloper) continue;
        if (!content.HasScene(a.scene)) {
            engine::Log("ActivityCatalogue: " + a.scene + " is not in the content; its card is not shown");
            continue;
        }
        out.push_back(std::move(a));
    }
    return out;
}

std::vector<std::string> ActivityCatalogue::NextCycle(const std::vector<Activity>& activities) {
    // Points into the caller's vector, which avoids copying activities; the pointers are not used
    // after this function returns.
    std::vector<const Activity*> inCycle;
    // The developer test is repeated because the list may come straight from Parse or Read.
    // Whether the content holds the scene is not checked here.
    for (const Activity& a : activities)
        if (a.nextOrder && (!a.developer || showDeveloper)) inCycle.push_back(&a);
    // The filter above ensures that nextOrder is set before it is dereferenced. Equal orders keep
    // their order in the list: A 20, B 10, C 10 gives B, C, A.
    std::stable_sort(inCycle.begin(), inCycle.end(),
                     [](const Activity* a, const Activity* b) { return *a->nextOrder < *b->nextOrder; });
    std::vector<std::string> out;
    for (const Activity* a : inCycle) out.push_back(a->scene);
    return out;
}

void ActivityCatalogue::SetShowDeveloper(bool on) { showDeveloper = on; }
bool ActivityCatalogue::ShowDeveloper() { return showDeveloper; }
