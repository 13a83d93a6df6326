/*
 * Builds objects, components and field values from parsed JSON, either in a World or as a dormant
 * template tree. The first pass creates objects from the top down and reads their fields; object
 * references are only queued in pending, and event bindings in wires, because a path may name an
 * object that comes later. Finish is the second pass: it assigns the references, then checks the
 * bindings, so it must follow the read. The member where holds the place that messages name and is
 * put back after each property or field. Most faults cost just the value or object concerned, and
 * reading goes on.
 */
#include "platform/core/scene_file_reader.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/core/template_library.h"
#include "platform/core/template_tree.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace engine {

namespace {

// Deeper nesting than any real scene needs; it keeps hostile files from
// exhausting the stack.
constexpr int kMaxDepth = 64;

// A missing key gives a null pointer, while a key written as null gives a pointer to a JSON null;
// callers can tell the two apart.
const Json* Member(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Levenshtein distance without regard to case, kept in a single row: row[j] is the cost of turning
// the part of a read so far into the first j characters of b. diag saves the upper left value
// before it is overwritten. "postion" against "position" gives 1.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            size_t cost = std::tolower((unsigned char)a[i - 1]) == std::tolower((unsigned char)b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + cost});
            diag = up;
        }
    }
    return row[b.size()];
}

// " (did you mean \"x\"?)" for a near miss (a small edit, or one name
// starting the other: "arg" for "argument"), else nothing.
std::string Suggest(const std::string& given, const std::vector<std::string>& known) {
    std::string best;
    // Names of up to 11 characters allow 2 edits, 12 to 15 characters allow 3; the + 1 is there
    // because the comparison below is strict. Of equally near names the first one wins.
    size_t bestDistance = std::max<size_t>(2, given.size() / 4) + 1;
    for (auto& k : known) {
        size_t d = EditDistance(given, k);
        const std::string& shorter = k.size() < given.size() ? k : given;
        const std::string& longer = k.size() < given.size() ? given : k;
        // "arg" and "argument" are 5 edits apart, beyond the limit of 2, but the shared start
        // lowers this to 1. The shorter name needs 3 characters, so that one or two letters do not
        // match many names. Unlike EditDistance, this test minds case.
        if (shorter.size() >= 3 && longer.compare(0, shorter.size(), shorter) == 0) d = std::min<size_t>(d, 1);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best.empty() ? "" : " (did you mean " + Quote(best) + "?)";
}

std::vector<std::string> FieldNames(const TypeInfo& t) {
    std::vector<std::string> names;
    for (auto& f : t.fields) names.push_back(f.name);
    return names;
}

// The names a file may write: full names, and the short names of the types
// of no space and of the spaces the file uses.
std::vector<std::string> TypeNames(const TypeRegistry& registry, const std::vector<std::string>& spaces) {
    std::vector<std::string> names;
    for (const TypeInfo* t : registry.All()) {
        names.push_back(t->fullName);
        if (!t->space.empty() && std::find(spaces.begin(), spaces.end(), t->space) != spaces.end())
            names.push_back(t->name);
    }
    return names;
}

// For a short name that is not known here: the near miss, or the types of
// other spaces that carry it.
std::string UnknownTypeHint(const std::string& given, const TypeRegistry& registry,
                            const std::vector<std::string>& spaces) {
    std::string elsewhere;
    for (const TypeInfo* t : registry.All())
        if (!t->space.empty() && t->name == given) elsewhere += (elsewhere.empty() ? "" : ", ") + Quote(t->fullName);
    // An exact short name in another space outranks a guess at the spelling; Suggest runs only
    // when there is none.
    if (elsewhere.empty()) return Suggest(given, TypeNames(registry, spaces));
    return " (" + elsewhere + " of another type space: list the space under the file's \"types\" or write the full name)";
}

// Cuts at each slash and fails on an empty part, so "", "/a", "a/" and "a//b" return false, with
// parts holding whatever came before the fault. "a/b" gives "a" and "b".
bool SplitPath(const std::string& path, std::vector<std::string>& parts) {
    parts.clear();
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) return false;
        parts.push_back(std::move(part));
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// The object and instance lists only feed suggestions; which properties are accepted is decided in
// ReadProperty. A new property belongs in both places, and in the short list in ReadOverrides.
// kBindingKeys is different: CollectWires uses it to decide which keys are known.
const char* const kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
const char* const kInstanceKeys[] = {"template", "name",  "tag",        "active",  "position",
                                     "rotation", "scale", "components", "children", "overrides"};
const char* const kBindingKeys[] = {"target", "component", "op", "arg"};

template <size_t N>
bool IsOneOf(const std::string& key, const char* const (&keys)[N]) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

template <size_t N>
std::vector<std::string> ToList(const char* const (&keys)[N]) {
    return std::vector<std::string>(std::begin(keys), std::end(keys));
}

} // namespace

bool ParseContentJson(std::string_view bytes, Json& out, std::string& error) {
    try {
        // parse throws before the assignment happens, so out keeps its old value when the text is
        // bad.
        out = Json::parse(bytes.begin(), bytes.end(), nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ...";
        // a number too large for a double ("1e999") arrives as out_of_range.
        std::string what = e.what();
        // Drops the bracketed id and keeps the text after it; a message without "] " is used
        // whole.
        size_t close = what.find("] ");
        error = "not valid JSON: " + (close == std::string::npos ? what : what.substr(close + 2));
        for (char& ch : error) // the message quotes the bytes it stopped at; keep log lines printable
            if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) ch = '?';
        return false;
    }
}

bool IsValidContentName(const std::string& name, std::string& why) {
    if (name.empty() || name.size() > 200) {
        why = "a name must have 1 to 200 characters";
        return false;
    }
    // Backslash, colon and space are refused here, and a leading slash fails below as an empty
    // part, so an accepted name is a relative path with forward slashes.
    for (char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                  ch == '-' || ch == '.' || ch == '/';
        if (!ok) {
            why = Quote(name) + " has a character names cannot hold";
            return false;
        }
    }
    std::vector<std::string> parts;
    if (!SplitPath(name, parts)) {
        why = Quote(name) + " has an empty part";
        return false;
    }
    // Only whole parts count: "a..b" passes, while "a/../b" is refused because it would step up a
    // folder.
    for (auto& p : parts)
        if (p == "." || p == "..") {
            why = Quote(name) + " may not contain \".\" or \"..\" parts";
            return false;
        }
    return true;
}

// t may be null; ReadObject and LoadTemplate then report each use of a template as a problem.
SceneFileReader::SceneFileReader(std::string f, const TypeRegistry& r, TemplateLibrary* t, LoadReport& rep)
    : file(std::move(f)), registry(r), templates(t), report(rep) {}

SceneFileReader::~SceneFileReader() = default;

bool ReadTypeSpaces(const Json& value, const TypeRegistry& registry, std::vector<std::string>& out,
                    std::string& problem) {
    out.clear();
    // A single value is wrapped in a list, so "farm" and ["farm"] are read alike.
    std::vector<Json> items = value.is_array() ? std::vector<Json>(value.begin(), value.end()) : std::vector<Json>{value};
    for (const Json& item : items) {
        if (!item.is_string() || item.get<std::string>().empty() ||
            item.get<std::string>().find_first_of("./ ") != std::string::npos) {
            problem = "\"types\" names type spaces: a name such as \"farm\", or a list of them";
            out.clear();
            return false;
        }
        out.push_back(item.get<std::string>());
        // An unregistered space stays in out and reading goes on, whereas a malformed item above
        // empties out and stops.
        if (!registry.HasSpace(out.back())) problem = "no component type is registered in the type space " + Quote(out.back());
    }
    // problem decides the result, so the caller has to pass it in empty.
    return problem.empty();
}

void SceneFileReader::ProblemAt(const std::string& path, const std::string& message) {
    report.Add(file, path, message);
}

void SceneFileReader::Problem(const std::string& message) {
    // With a current field of "Door.speed" the text becomes "Door.speed: message"; with none it
    // stays bare.
    ProblemAt(where.path, where.what.empty() ? message : where.what + ": " + message);
}

// ---- pass one: objects ------------------------------------------------

void SceneFileReader::ReadSceneObjects(const Json& objects, World& w) {
    // A set world selects scene mode in NewObject, PlaceCopy and Lookup; ReadTemplateRoot sets it
    // to null to select the dormant tree.
    world = &w;
    if (!objects.is_array()) {
        ProblemAt("", "\"objects\" must be a list, got " + std::string(objects.type_name()));
        return;
    }
    // The slot name carries the position in the file, so an entry that is left out does not shift
    // the numbers of later ones. Only objects that were made enter roots, which is where Lookup
    // searches.
    for (size_t i = 0; i < objects.size(); ++i)
        if (Object* o = ReadObject(objects[i], nullptr, "objects[" + std::to_string(i) + "]", 0)) roots.push_back(o);
}

void SceneFileReader::ReadTemplateRoot(const Json& entry, Object& root) {
    world = nullptr;
    templateRoot = &root;
    std::string name = root.Name(); // an unnamed root keeps the template's name
    ReadObject(entry, nullptr, "root", 0, &name);
    roots = {templateRoot};
}

// The template's root is made before reading (fields may name the template
// being read); the one root entry fills it.
Object* SceneFileReader::DormantRoot(const std::string& name) {
    // A second request gets null, which ReadObject returns as an object that was not made.
    if (templateRootUsed) return nullptr;
    templateRootUsed = true;
    templateRoot->SetName(name);
    return templateRoot;
}

Object* SceneFileReader::NewObject(const std::string& name, Object* parent) {
    if (world) return world->CreateObject(name, parent);
    if (!parent) return DormantRoot(name);
    auto o = std::make_unique<Object>(name);
    // The pointer is taken before the move, since o is empty afterwards.
    Object* raw = o.get();
    AdoptDormantChild(*parent, std::move(o));
    return raw;
}

Object* SceneFileReader::PlaceCopy(const Template& t, Object* parent) {
    if (world) return world->Instantiate(t, parent);
    CloneMap map;
    // Without a parent the existing root is filled in place instead of being replaced. It first
    // takes the name of the copied template's root; ReadObject then sets the name chosen for this
    // entry.
    if (!parent) {
        Object* root = DormantRoot(t.Root().Name());
        if (root) CopyDormantInto(*root, t.Root(), map);
        return root;
    }
    auto copy = CopyDormantTree(t.Root(), map);
    Object* raw = copy.get();
    AdoptDormantChild(*parent, std::move(copy));
    return raw;
}

Object* SceneFileReader::ReadObject(const Json& j, Object* parent, const std::string& slot, int depth,
                                    const std::string* defaultName) {
    // The object is made first, then come properties, overrides, components and children.
    // Overrides run before the entry's own additions, so they reach only what the template copy
    // brought along. An entry that yields no object returns null, and its children are not read.
    std::string parentPath = parent ? parent->Path() : "";
    if (!j.is_object()) {
        ProblemAt(parentPath, slot + ": expected an object, got " + std::string(j.type_name()));
        return nullptr;
    }
    // Roots have depth 0, so an entry at depth 64 is still read and one at 65 is dropped with
    // everything below it.
    if (depth > kMaxDepth) {
        ProblemAt(parentPath, slot + ": objects nested deeper than " + std::to_string(kMaxDepth) +
                                  " levels are left out");
        return nullptr;
    }

    std::string name;
    bool named = false;
    if (const Json* n = Member(j, "name")) {
        if (n->is_string() && !n->get<std::string>().empty()) {
            name = n->get<std::string>();
            named = true;
        } else {
            ProblemAt(parentPath, slot + ": \"name\" must be non-empty text");
        }
    }
    // A missing name and a rejected one both fall back to defaultName, which ReadTemplateRoot
    // passes and the other callers do not.
    if (!named && defaultName) {
        name = *defaultName;
        named = true;
    }

    const Json* tplName = Member(j, "template");
    std::string templateName;
    Object* o = nullptr;
    if (tplName) {
        // The object does not exist yet and has no path, so messages give the parent's path and
        // this label.
        std::string label = named ? name : slot;
        if (!tplName->is_string()) {
            ProblemAt(parentPath, label + ": \"template\" must be a template name; the object is left out");
            return nullptr;
        }
        templateName = tplName->get<std::string>();
        // This text is used as it stands when there is no library; otherwise Get receives the
        // string for its own reason.
        std::string why = "templates cannot be used here";
        TemplateRef t = templates ? templates->Get(templateName, &report, &why) : nullptr;
        if (!t) {
            ProblemAt(parentPath, label + ": template " + Quote(templateName) + " " + why + "; the object is left out");
            return nullptr;
        }
        o = PlaceCopy(*t, parent);
        // An unnamed entry leaves the copy with the name PlaceCopy gave it.
        if (o && named) o->SetName(name);
    } else {
        o = NewObject(named ? name : "Object", parent);
    }
    if (!o) return nullptr;
    // The object is kept. SplitPath cuts at each slash, so "A/B" would be looked up as a child B
    // of A.
    if (o->Name().find('/') != std::string::npos)
        ProblemAt(o->Path(), "a name with \"/\" cannot be reached by a path");
    // Taken after SetName, so that the messages below show the final name.
    const std::string path = o->Path();

    for (auto& [key, value] : j.items()) {
        if (key == "name" || key == "template" || key == "components" || key == "children" || key == "overrides")
            continue;
        // The keys skipped above are handled elsewhere in this method; whatever remains must be a
        // property.
        if (!ReadProperty(*o, key, value)) {
            auto known = tplName ? ToList(kInstanceKeys) : ToList(kObjectKeys);
            ProblemAt(path, "unknown key " + Quote(key) + Suggest(key, known));
        }
    }
    if (const Json* ov = Member(j, "overrides")) {
        if (tplName) ReadOverrides(*o, *ov, templateName);
        else ProblemAt(path, "\"overrides\" belong to template copies; ignored");
    }
    if (const Json* comps = Member(j, "components")) {
        if (!comps->is_array()) ProblemAt(path, "\"components\" must be a list");
        else
            for (size_t i = 0; i < comps->size(); ++i) ReadComponent(*o, (*comps)[i], i);
    }
    if (const Json* kids = Member(j, "children")) {
        if (!kids->is_array()) ProblemAt(path, "\"children\" must be a list");
        else
            for (size_t i = 0; i < kids->size(); ++i)
                ReadObject((*kids)[i], o, "children[" + std::to_string(i) + "]", depth + 1);
    }
    return o;
}

bool SceneFileReader::ReadProperty(Object& o, const std::string& key, const Json& v) {
    // The codecs report through where, so it points at this property during the read and is put
    // back on both returns. The result says whether key is a property, not whether its value was
    // good: a value that fails to read leaves the object unchanged and still returns true, so
    // callers do not go on to treat the key as unknown.
    Where saved = where;
    where = {o.Path(), key};
    if (key == "tag") {
        std::string tag;
        if (FieldCodec<std::string>::Read(v, tag, *this)) o.SetTag(tag);
    } else if (key == "active") {
        bool on = true;
        if (FieldCodec<bool>::Read(v, on, *this)) o.SetActive(on);
    } else if (key == "position") {
        Vec3 p = o.LocalPosition();
        if (FieldCodec<Vec3>::Read(v, p, *this)) o.SetLocalPosition(p);
    } else if (key == "rotation") {
        float r = 0;
        if (FieldCodec<float>::Read(v, r, *this)) o.SetLocalRotation(r);
    } else if (key == "scale") {
        // A plain number such as 2 is read as one factor; any other value is read as a Vec3.
        if (v.is_number()) {
            float s = 1;
            if (FieldCodec<float>::Read(v, s, *this)) o.SetLocalScale(s);
        } else {
            Vec3 s = o.LocalScale();
            if (FieldCodec<Vec3>::Read(v, s, *this)) o.SetLocalScale(s);
        }
    } else {
        where = saved;
        return false;
    }
    where = saved;
    return true;
}

void SceneFileReader::ReadComponent(Object& o, const Json& entry, size_t index) {
    const std::string path = o.Path();
    const std::string label = "components[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
        ProblemAt(path, label + ": expected an object, got " + std::string(entry.type_name()));
        return;
    }
    const Json* typeName = Member(entry, "type");
    if (!typeName || !typeName->is_string()) {
        ProblemAt(path, label + ": needs a \"type\" naming a component type");
        return;
    }
    std::string type = typeName->get<std::string>();
    const TypeInfo* t = registry.Resolve(type, spaces);
    if (!t) {
        ProblemAt(path, "unknown component type " + Quote(type) + UnknownTypeHint(type, registry, spaces) +
                            "; the component is left out");
        return;
    }
    if (!t->create) {
        ProblemAt(path, "component type " + type + " cannot be made on its own; the component is left out");
        return;
    }
    // The component joins its object before any field is read, because ReadField takes the path
    // for its messages from that object.
    Component* c = o.AddComponent(t->create());
    if (const Json* en = Member(entry, "enabled")) {
        if (en->is_boolean()) c->SetEnabled(en->get<bool>());
        else ProblemAt(path, type + ".enabled: expected true or false, got " + std::string(en->type_name()));
    }
    // Shared by all fields of this component, so ReadField creates its spare component at most
    // once.
    Scratch scratch;
    if (const Json* fields = Member(entry, "fields")) {
        if (!fields->is_object()) ProblemAt(path, type + ": \"fields\" must be an object");
        else
            for (auto& [key, value] : fields->items()) ReadField(*c, key, value, scratch);
    }
    // Fields may also stand directly beside "type". Those inside "fields" are read first, so they
    // win when a name appears in both places. A field that is itself called "type" or "enabled"
    // can only be set inside "fields".
    for (auto& [key, value] : entry.items())
        if (key != "type" && key != "enabled" && key != "fields") ReadField(*c, key, value, scratch);
}

void SceneFileReader::ReadField(Component& c, const std::string& key, const Json& value, Scratch& scratch) {
    const TypeInfo& t = c.Type();
    const std::string path = c.GetObject().Path();
    const FieldInfo* f = t.FindField(key);
    if (!f) {
        ProblemAt(path, t.name + " has no field " + Quote(key) + Suggest(key, FieldNames(t)));
        return;
    }
    // The key is the component together with the field. Components of a template copy are new
    // ones, so overriding a value set by the template is no repeat, but overriding the root's
    // field under both "" and "." is.
    if (!readFields.insert({&c, f}).second) {
        ProblemAt(path, t.name + "." + key + " is given twice; the first value is kept");
        return;
    }
    // A value that fails to read leaves the field as it was: keep a copy.
    auto it = std::find_if(scratch.begin(), scratch.end(), [&c](auto& s) { return s.first == &c; });
    // One spare component is made for each component and reused for its other fields. A type
    // without create gets none, and the copy steps are then skipped.
    if (it == scratch.end() && t.create) it = scratch.insert(scratch.end(), {&c, t.create()});
    Component* before = it == scratch.end() ? nullptr : it->second.get();
    if (before) f->copy(c, *before);

    Where saved = where;
    where = {path, t.name + "." + key};
    // Whatever this read queues lies past these marks. If the read fails, Finish must not act on
    // it: with 5 references before and 8 after, entries 5, 6 and 7 are cancelled, and wires is cut
    // back to its old length.
    size_t pendingMark = pending.size();
    size_t wireMark = wires.size();
    bool ok = false;
    // After an exception ok is still false, so the same undo steps run as for a value that was
    // refused.
    try {
        ok = f->read(c, value, *this);
    } catch (const std::exception& e) {
        Problem(std::string("cannot be read: ") + e.what());
    }
    // Done while where still names this field, because each collected wire stores a copy of it for
    // messages given in Finish.
    if (ok && f->typeName == "event") CollectWires(value);
    if (!ok) {
        for (size_t i = pendingMark; i < pending.size(); ++i) pending[i].cancelled = true;
        wires.resize(wireMark);
        if (before) f->copy(*before, c);
    }
    where = saved;
}

void SceneFileReader::ReadOverrides(Object& root, const Json& overrides, const std::string& templateName) {
    const std::string rootPath = root.Path();
    if (!overrides.is_object()) {
        ProblemAt(rootPath, "\"overrides\" must be an object of object paths");
        return;
    }
    // Shared across all paths, so a component reached by several override keys uses the same
    // spare.
    Scratch scratch;
    for (auto& [path, changes] : overrides.items()) {
        Object* target = &root;
        // Both "" and "." mean the root of the copy; other keys are paths below it, without the
        // root's own name.
        if (!path.empty() && path != ".") {
            std::string why;
            target = WalkBelow(root, path, path, why);
            if (!target) {
                ProblemAt(rootPath, "override of " + Quote(path) + ": " + why + " in template " + templateName);
                continue;
            }
            // A target together with a reason means that the path was ambiguous; the first match
            // is still overridden.
            if (!why.empty()) ProblemAt(rootPath, "override of " + Quote(path) + ": " + why);
        }
        const std::string targetPath = target->Path();
        if (!changes.is_object()) {
            ProblemAt(targetPath, "an override must be an object, got " + std::string(changes.type_name()));
            continue;
        }
        for (auto& [key, value] : changes.items()) {
            // Properties are tried before types, so a key such as "tag" or "scale" is not taken as
            // a component type here. ReadProperty also returns true for a bad value, which ends
            // the work on that key.
            if (ReadProperty(*target, key, value)) continue;
            const TypeInfo* t = registry.Resolve(key, spaces);
            if (!t) {
                auto known = TypeNames(registry, spaces);
                for (const char* k : {"tag", "active", "position", "rotation", "scale"}) known.push_back(k);
                ProblemAt(targetPath, "override names " + Quote(key) +
                                          ", neither a component type nor tag, active, position, rotation or scale" +
                                          Suggest(key, known));
                continue;
            }
            Component* c = target->GetComponentByType(*t);
            if (!c) {
                ProblemAt(targetPath, "no " + key + " here to override");
                continue;
            }
            if (!value.is_object()) {
                ProblemAt(targetPath, "override of " + key + " must be an object of fields");
                continue;
            }
            for (auto& [fieldName, fieldValue] : value.items()) ReadField(*c, fieldName, fieldValue, scratch);
        }
    }
}

// ---- references ---------------------------------------------------------

void SceneFileReader::ResolveObject(const Json& ref, std::function<void(Object*)> assign) {
    if (!ref.is_string()) {
        Problem("expected an object path, got " + std::string(ref.type_name()));
        return;
    }
    // Only queued, since the named object may come later in the file. where is stored along with
    // it so that a problem found in Finish still names this field. A value that is not text
    // returned above, so its assign is not called.
    pending.push_back({ref.get<std::string>(), std::move(assign), where, false});
}

TemplateRef SceneFileReader::LoadTemplate(const std::string& name) {
    // Templates are fetched at once, unlike object references, which wait for Finish. Each way of
    // failing is reported here and gives null.
    if (!templates) {
        Problem("template " + Quote(name) + " cannot be used here");
        return nullptr;
    }
    std::string why;
    TemplateRef t = templates->GetReference(name, &report, &why);
    if (!t) Problem("template " + Quote(name) + " " + why);
    return t;
}

Object* SceneFileReader::WalkBelow(Object& from, const std::string& path, const std::string& shown, std::string& why) {
    // path is what gets walked and shown is what messages quote: for "Farm/Plot1/Sign" Lookup
    // passes "Plot1/Sign" to walk from Farm. Null comes with a reason in why. An object with a
    // reason means that some level had several children of the wanted name and the first was
    // taken. why must be empty on entry, or an ambiguity found here is not recorded.
    std::vector<std::string> parts;
    if (!SplitPath(path, parts)) {
        why = "malformed object path " + Quote(shown);
        return nullptr;
    }
    Object* cur = &from;
    for (auto& part : parts) {
        Object* next = nullptr;
        int count = 0;
        // Children queued for destruction neither match nor count towards an ambiguity.
        for (auto& child : cur->Children())
            if (child->Name() == part && !child->DestroyQueued()) {
                if (!next) next = child.get();
                ++count;
            }
        if (!next) {
            why = "no object " + Quote(shown) + " (" + cur->Name() + " has no child " + Quote(part) + ")";
            return nullptr;
        }
        // The first ambiguity is kept when a later level has one too; a failure further down
        // replaces it.
        if (count > 1 && why.empty())
            why = "object path " + Quote(shown) + " is ambiguous: " + cur->Name() + " has " + std::to_string(count) +
                  " children named " + Quote(part);
        cur = next;
    }
    return cur;
}

Object* SceneFileReader::Lookup(const std::string& path, std::string& why) const {
    // Cleared first, because callers read why even when an object is returned: it then holds a
    // warning about an ambiguous path.
    why.clear();
    if (path.empty()) {
        why = "empty object path (use null for no object)";
        return nullptr;
    }
    if (!world) { // a template: paths start below its root, "." is the root
        Object& root = *templateRoot;
        if (path == ".") return &root;
        Object* o = WalkBelow(root, path, path, why);
        // In a template whose root is "Lamp", the path "Lamp/Bulb" looks for a child "Lamp" and
        // fails, which earns this hint. It is added only after a failed walk, since a child may
        // share the root's name. rfind from position 0 tests just the start of the path.
        if (!o && path.rfind(root.Name() + "/", 0) == 0) why += "; paths in a template start below its root";
        return o;
    }
    if (path == ".") {
        why = "\".\" names a template's root; scene paths start at a root object";
        return nullptr;
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Happens for a path that begins with a slash, such as "/Farm".
    if (first.empty()) {
        why = "malformed object path " + Quote(path);
        return nullptr;
    }
    Object* root = nullptr;
    int count = 0;
    // Searches the roots read from this file, not those of the whole world.
    for (Object* r : roots)
        if (r->Name() == first) {
            if (!root) root = r;
            ++count;
        }
    if (!root) {
        why = "no object " + Quote(path) + " (no root object is named " + Quote(first) + ")";
        return nullptr;
    }
    // The first of the equally named roots is used, and WalkBelow leaves this reason in place
    // unless the walk fails.
    if (count > 1)
        why = "object path " + Quote(path) + " is ambiguous: " + std::to_string(count) + " root objects are named " +
              Quote(first);
    if (slash == std::string::npos) return root;
    return WalkBelow(*root, path.substr(slash + 1), path, why);
}

// ---- wiring -------------------------------------------------------------

void SceneFileReader::CollectWires(const Json& bindings) {
    if (!bindings.is_array()) return;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const Json& b = bindings[i];
        if (!b.is_object()) continue; // reported by the event reader
        // An unknown key is reported, but the binding is still collected when its other parts are
        // usable.
        for (auto& [key, value] : b.items())
            if (!IsOneOf(key, kBindingKeys))
                Problem("binding " + std::to_string(i) + " has unknown key " + Quote(key) +
                        Suggest(key, ToList(kBindingKeys)));
        const Json* target = Member(b, "target");
        const Json* op = Member(b, "op");
        const Json* comp = Member(b, "component");
        if (comp && !comp->is_string()) Problem("binding " + std::to_string(i) + ": \"component\" must be a type name");
        // Without a target and an operation, both as text, there is nothing to check later.
        if (!target || !target->is_string() || !op || !op->is_string()) continue;
        // Checking waits for Finish, because the target or its components may not have been read
        // yet. A missing or malformed component is stored as empty text, which lets any component
        // of the target match.
        wires.push_back({target->get<std::string>(), comp && comp->is_string() ? comp->get<std::string>() : "",
                         op->get<std::string>(), where});
    }
}

void SceneFileReader::CheckWire(const WireCheck& w) {
    std::string why;
    Object* target = Lookup(w.target, why);
    if (!target) return; // the dangling reference is reported already
    where = w.where;
    const TypeInfo* wanted = nullptr;
    if (!w.component.empty()) {
        wanted = registry.Resolve(w.component, spaces);
        if (!wanted) {
            Problem("wired to unknown component type " + Quote(w.component) +
                    UnknownTypeHint(w.component, registry, spaces));
            return;
        }
    }
    bool hasType = false;
    for (auto& c : target->Components()) {
        // Without a named type every component of the target is considered, and one that declares
        // the operation is enough.
        if (wanted && !c->Type().IsA(*wanted)) continue;
        hasType = true;
        if (c->Type().FindOperation(w.op)) return;
    }
    // Reached only when no match was found; gathers the operations of the considered components
    // for the suggestion.
    std::vector<std::string> ops;
    for (auto& c : target->Components())
        if (!wanted || c->Type().IsA(*wanted))
            for (auto& [name, fn] : c->Type().operations) ops.push_back(name);
    // Separates a target that lacks the named component from one whose components do not declare
    // the operation.
    if (wanted && !hasType) Problem("wired to " + w.component + " on " + target->Path() + ", which has none");
    else
        Problem("no " + (wanted ? w.component : std::string("component")) + " on " + target->Path() +
                " declares operation " + Quote(w.op) + Suggest(w.op, ops));
}

void SceneFileReader::Finish() {
    // The loop goes by index and moves assign out before calling it, so an assign that queues a
    // further reference would not disturb the running call, and the new entry would be reached in
    // the same loop.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].cancelled) continue;
        where = pending[i].where;
        std::string why;
        Object* o = Lookup(pending[i].ref, why);
        // A reason may accompany a found object: the ambiguity is reported and the first match
        // assigned. A failed lookup is reported and assigns null.
        if (!why.empty()) Problem(why);
        auto assign = std::move(pending[i].assign);
        assign(o);
    }
    pending.clear();
    // Comes after the references, whose loop has already reported dangling targets; CheckWire
    // stays silent about those.
    for (auto& w : wires) CheckWire(w);
    wires.clear();
    where = {};
}

} // namespace engine
