/*
 * Turns JSON layout text into a tree of nodes with their components. LoadText parses the layout
 * and the optional templates.json and hands both to a Builder, whose BuildNode recurses: it
 * follows an include or merges a template, sets up the node and its components, then builds the
 * children. References to other nodes are only recorded on the way down, and Build applies them
 * once the whole tree exists. Input that cannot be built throws LayoutError, so a caller gets
 * either a finished tree or an exception.
 */
#include "platform/scene/SceneLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ModalBackdrop.h"
#include "platform/engine/Physics.h"
#include "platform/engine/ScrollView.h"

namespace vt {
namespace {

using Value = rapidjson::Value;
using Doc = rapidjson::Document;

// Binary mode leaves the bytes as they are, so the offset in a parse error counts bytes of the
// file itself. An empty file gives an empty string, which ParseInto then rejects.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw LayoutError("cannot read layout file " + p.string());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The parser copies strings into the document, so text may go away afterwards, but doc must
// outlive every Value reference taken from it.
void ParseInto(Doc& doc, const std::string& text, const std::string& source) {
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError())
        throw LayoutError(source + ": " + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                          std::to_string(doc.GetErrorOffset()));
}

// Template fields first, then the object's own, which win; children of both are kept.
void Merge(Value& into, const Value& from, Doc::AllocatorType& a) {
    // A name present in both that fits no branch below keeps the object's own value. An own size
    // of [10, 20] stays so against a template's [50, 60], because arrays other than children are
    // not joined.
    for (auto it = from.MemberBegin(); it != from.MemberEnd(); ++it) {
        auto existing = into.FindMember(it->name);
        if (existing == into.MemberEnd()) {
            // Name and value are deep copies made with the target's allocator, since the template
            // is const and serves other objects too.
            into.AddMember(Value(it->name, a), Value(it->value, a), a);
        } else if (existing->value.IsArray() && it->value.IsArray() &&
                   std::string_view(it->name.GetString()) == "children") {
            // The template's children come first, then the object's own.
            Value all(it->value, a);
            for (auto& c : existing->value.GetArray()) all.PushBack(Value(c, a), a);
            // Assignment in rapidjson moves, so the joined list replaces the old one without
            // another copy. Template children [A, B] and own children [C] end up as [A, B, C].
            existing->value = all;
        } else if (existing->value.IsObject() && it->value.IsObject()) {
            Merge(existing->value, it->value, a);  // the object's own values win at every depth
        }
    }
}

// Takes whole and decimal JSON numbers alike; a quoted number such as "5" throws.
float Num(const Value& v, const char* what, const std::string& at) {
    if (!v.IsNumber()) throw LayoutError(at + ": " + what + " must be a number");
    return v.GetFloat();
}

// A single number stands for both axes, so "scale": 2 gives {2, 2}. Elements after the second are
// ignored here, which lets "pos" carry a z that BuildNode reads itself.
Vec2 Pair(const Value& v, const char* what, const std::string& at) {
    if (v.IsNumber()) return {v.GetFloat(), v.GetFloat()};
    if (!v.IsArray() || v.Size() < 2) throw LayoutError(at + ": " + what + " must be [x, y]");
    return {Num(v[0], what, at), Num(v[1], what, at)};
}

// The array form passes its numbers on unscaled, and alpha is 1 when there is no fourth element. A
// string goes through ParseHexColor.
Color ColorOf(const Value& v, const std::string& at) {
    Color c;
    if (v.IsString()) {
        if (!ParseHexColor(v.GetString(), c))
            throw LayoutError(at + ": bad colour " + std::string(v.GetString()));
        return c;
    }
    if (v.IsArray() && v.Size() >= 3) {
        c = {Num(v[0], "colour", at), Num(v[1], "colour", at), Num(v[2], "colour", at),
             v.Size() > 3 ? Num(v[3], "colour", at) : 1.f};
        return c;
    }
    throw LayoutError(at + ": a colour is \"#RRGGBB[AA]\" or [r, g, b, a]");
}

// A missing key and a value of the wrong type both give def without an error, and Bool does the
// same.
std::string Str(const Value& obj, const char* key, const std::string& def = "") {
    auto it = obj.FindMember(key);
    return it != obj.MemberEnd() && it->value.IsString() ? it->value.GetString() : def;
}
bool Bool(const Value& obj, const char* key, bool def) {
    auto it = obj.FindMember(key);
    return it != obj.MemberEnd() && it->value.IsBool() ? it->value.GetBool() : def;
}
// Stricter than Str and Bool: only a missing key gives def, while a value that is not a number
// throws.
float Float(const Value& obj, const char* key, float def, const std::string& at) {
    auto it = obj.FindMember(key);
    return it != obj.MemberEnd() ? Num(it->value, key, at) : def;
}

// References between objects ("checkmark": "Checkmark") are resolved once the whole tree exists.
struct Fixup {
    NodeRef from;
    std::string path;
    std::string at;
    // Gets a target that is not null, since Build throws before the call when the path leads
    // nowhere.
    std::function<void(Node*)> apply;
};

// Each leading "../" climbs one parent and the rest is looked up from there: "../Group" asks the
// parent of from to find "Group". Climbing past the root gives null, which Build reports as a
// missing object.
Node* Resolve(Node& from, std::string_view path) {
    Node* n = &from;
    while (path.substr(0, 3) == "../") {
        n = n->Parent();
        if (!n) return nullptr;
        path.remove_prefix(3);
    }
    if (path == "..") return n->Parent();
    return n->Find(path);
}

// Holds the state of one build. It only refers to the templates and the controller map, so both
// must outlive it.
class Builder {
  public:
    using Controllers = std::map<std::string, SceneLoader::ControllerFactory, std::less<>>;
    Builder(const std::filesystem::path& folder, const Value* templates, const Controllers& controllers)
        : folder_(folder), templates_(templates), controllers_(controllers) {}

    // Fixups run in the order they were recorded, those of a node before those of its children. If
    // one throws, the unique_ptr frees the whole tree.
    std::unique_ptr<Node> Build(const Value& v, const std::string& source) {
        auto node = BuildNode(v, source, "");
        for (auto& f : fixups_) {
            Node* from = f.from.Get();
            // A starting node that no longer exists ends in the same error as a path that finds
            // nothing.
            Node* target = from ? Resolve(*from, f.path) : nullptr;
            if (!target) throw LayoutError(f.at + ": no object at \"" + f.path + "\"");
            f.apply(target);
        }
        return node;
    }

  private:
    // parentAt is the path of names from the root, without the source name; it serves only error
    // messages.
    std::unique_ptr<Node> BuildNode(const Value& in, const std::string& source, const std::string& parentAt) {
        if (!in.IsObject())
            throw LayoutError(source + ": every object must be a JSON object (under " + parentAt + ")");
        // An include stands for the whole object of another file.
        if (auto inc = in.FindMember("include"); inc != in.MemberEnd() && inc->value.IsString()) {
            std::string file = inc->value.GetString();
            auto doc = std::make_unique<Doc>();
            ParseInto(*doc, ReadFile(folder_ / file), file);
            // v refers to the document on the heap, which stays where it is when its owning
            // pointer moves into keep_ on the next line.
            const Value& v = *doc;
            keep_.push_back(std::move(doc));
            // Other members next to "include" are not read. Passing file as the source makes
            // errors name the included file, while parentAt continues the path of the including
            // one.
            return BuildNode(v, file, parentAt);
        }
        // Declared outside the if because vp may point to it for the rest of the function,
        // including the recursion into children.
        Doc merged;
        const Value* vp = &in;
        if (auto use = in.FindMember("use"); use != in.MemberEnd()) {
            std::string name = use->value.IsString() ? use->value.GetString() : "";
            if (!templates_ || !templates_->HasMember(name.c_str()))
                throw LayoutError(source + ": unknown template \"" + name + "\"");
            // The object's own fields go in first, because Merge leaves alone what the target
            // already has. Working on a copy keeps the input unchanged.
            merged.CopyFrom(in, merged.GetAllocator());
            Merge(merged, (*templates_)[name.c_str()], merged.GetAllocator());
            vp = &merged;
        }
        const Value& v = *vp;
        std::string name = Str(v, "name");
        if (name.empty()) throw LayoutError(source + ": an object under " + parentAt + " has no name");
        // For a Panel under Root in menu.json this is "menu.json: Root/Panel", the prefix of the
        // errors thrown for this node.
        std::string at = source + ": " + (parentAt.empty() ? name : parentAt + "/" + name);

        auto node = std::make_unique<Node>(name);
        node->SetActive(Bool(v, "active", true));
        node->SetTag(Str(v, "tag"));
        node->SetClipsChildren(Bool(v, "clip", false));
        if (auto it = v.FindMember("pos"); it != v.MemberEnd()) {
            Vec2 p = Pair(it->value, "pos", at);
            // [10, 20, 3] sets z to 3; two elements or a single number leave it at 0.
            float z = it->value.IsArray() && it->value.Size() > 2 ? Num(it->value[2], "pos", at) : 0.f;
            node->SetLocalPosition({p.x, p.y, z});
        }
        if (auto it = v.FindMember("size"); it != v.MemberEnd()) node->SetSize(Pair(it->value, "size", at));
        if (auto it = v.FindMember("pivot"); it != v.MemberEnd())
            node->SetPivot(Pair(it->value, "pivot", at));
        if (auto it = v.FindMember("scale"); it != v.MemberEnd()) {
            Vec2 s = Pair(it->value, "scale", at);
            node->SetLocalScale({s.x, s.y, 1});
        }
        node->SetRotation(Float(v, "rotation", 0, at));
        // Components and controllers come before the children, and the caller attaches this node
        // to its parent only after BuildNode returns. A controller factory therefore sees a node
        // with neither children nor parent, and lookups by name have to wait until the tree is
        // built.
        AddComponents(*node, v, at);
        if (auto it = v.FindMember("children"); it != v.MemberEnd()) {
            if (!it->value.IsArray()) throw LayoutError(at + ": children must be a list");
            // The substr cuts the source name and the ": " after it, so the child gets the bare
            // path: "menu.json: Root/Panel" loses 11 characters and leaves "Root/Panel".
            for (auto& c : it->value.GetArray())
                node->AddChild(BuildNode(c, source, at.substr(source.size() + 2)));
        }
        // Shorthands for templated controls: the caption of child "Label", the picture of child "Icon".
        if (auto it = v.FindMember("label"); it != v.MemberEnd() && it->value.IsString()) {
            // This has to follow the loop over the children, as the Label is often one that the
            // template brought in. The caption replaces the text which that child set for itself.
            Text* t = node->Find("Label") ? node->Find("Label")->GetComponent<Text>() : nullptr;
            if (!t) throw LayoutError(at + ": \"label\" needs a child Label with a text");
            t->text = it->value.GetString();
        }
        if (auto it = v.FindMember("icon"); it != v.MemberEnd() && it->value.IsString()) {
            Image* img = node->Find("Icon") ? node->Find("Icon")->GetComponent<Image>() : nullptr;
            if (!img) throw LayoutError(at + ": \"icon\" needs a child Icon with an image");
            img->sprite = it->value.GetString();
        }
        return node;
    }

    // Records a reference for Build to resolve. A key that is absent, empty or not a string
    // records nothing, so references are optional. The callbacks capture raw component pointers,
    // which must stay valid until Build has run the fixups.
    void Ref(Node& n, const Value& obj, const char* key, const std::string& at,
             std::function<void(Node*)> apply) {
        std::string path = Str(obj, key);
        if (!path.empty()) fixups_.push_back({&n, path, at + " (" + key + ")", std::move(apply)});
    }

    // The presence of a key adds its component, whatever the value; an object as the value
    // supplies the settings. Settings are read with the defaults given here, or with the
    // component's own where the code passes the current field.
    void AddComponents(Node& n, const Value& v, const std::string& at) {
        if (auto it = v.FindMember("image"); it != v.MemberEnd()) {
            const Value& o = it->value;
            auto& img = n.AddComponent<Image>();
            if (o.IsObject()) {
                img.sprite = Str(o, "sprite");
                if (o.HasMember("color")) img.color = ColorOf(o["color"], at);
                img.raycastTarget = Bool(o, "raycast", true);
                img.preserveAspect = Bool(o, "preserveAspect", false);
                img.cornerRadius = Float(o, "radius", 0, at);
                img.fillAmount = Float(o, "fill", 1, at);
            } else if (o.IsString()) {
                img.sprite = o.GetString();
            }
        }
        if (auto it = v.FindMember("text"); it != v.MemberEnd()) {
            const Value& o = it->value;
            auto& t = n.AddComponent<Text>();
            // The short form changes only the text. The object form also assigns alignment,
            // wrapping, best fit and padding, using the defaults below when a key is missing.
            if (o.IsString()) {
                t.text = o.GetString();
            } else if (o.IsObject()) {
                t.text = Str(o, "text");
                t.fontSize = Float(o, "size", t.fontSize, at);
                if (o.HasMember("color")) t.color = ColorOf(o["color"], at);
                // An unknown word falls through to Center, and likewise to Middle for valign,
                // without an error.
                std::string align = Str(o, "align", "center");
                t.align = align == "left"    ? TextAlign::Left
                          : align == "right" ? TextAlign::Right
                                             : TextAlign::Center;
                std::string valign = Str(o, "valign", "middle");
                t.valign = valign == "top"      ? TextVAlign::Top
                           : valign == "bottom" ? TextVAlign::Bottom
                                                : TextVAlign::Middle;
                t.bold = Bool(o, "bold", false);
                t.wrap = Bool(o, "wrap", true);
                t.bestFit = Bool(o, "bestFit", true);
                t.padding = Float(o, "padding", 0, at);
                t.raycastTarget = Bool(o, "raycast", false);
            }
        }
        if (auto it = v.FindMember("button"); it != v.MemberEnd()) {
            auto& b = n.AddComponent<Button>();
            if (it->value.IsObject()) b.interactable = Bool(it->value, "interactable", true);
        }
        if (auto it = v.FindMember("toggleGroup"); it != v.MemberEnd()) {
            auto& g = n.AddComponent<ToggleGroup>();
            if (it->value.IsObject()) g.allowSwitchOff = Bool(it->value, "allowSwitchOff", false);
        }
        if (auto it = v.FindMember("toggle"); it != v.MemberEnd()) {
            auto& t = n.AddComponent<Toggle>();
            if (it->value.IsObject()) {
                // The starting state is set before the group and checkmark references are
                // resolved, so neither plays a part yet.
                t.SetIsOnWithoutNotify(Bool(it->value, "isOn", false));
                t.interactable = Bool(it->value, "interactable", true);
                Toggle* tp = &t;
                Ref(n, it->value, "group", at, [tp](Node* g) { tp->group = g; });
                Ref(n, it->value, "checkmark", at, [tp](Node* c) {
                    tp->checkmark = c;
                    // Setting the same state again lets the setter work with the checkmark, which
                    // was not linked the first time.
                    tp->SetIsOnWithoutNotify(tp->IsOn());
                });
            }
        }
        if (auto it = v.FindMember("slider"); it != v.MemberEnd()) {
            auto& s = n.AddComponent<Slider>();
            if (it->value.IsObject()) {
                s.minValue = Float(it->value, "min", 0, at);
                s.maxValue = Float(it->value, "max", 1, at);
                s.wholeNumbers = Bool(it->value, "whole", false);
                s.interactable = Bool(it->value, "interactable", true);
                // The range and whole-number mode come first so that the setter works with the
                // final limits. Without "value" the slider starts at its minimum: a "min" of 5
                // gives 5.
                s.SetValueWithoutNotify(Float(it->value, "value", s.minValue, at));
                Slider* sp = &s;
                Ref(n, it->value, "fill", at, [sp](Node* f) {
                    sp->fill = f;
                    // The value was set before this node was linked, so it is set once more with
                    // the fill in place; the handle below needs the same.
                    sp->SetValueWithoutNotify(sp->Value());
                });
                Ref(n, it->value, "handle", at, [sp](Node* h) {
                    sp->handle = h;
                    sp->SetValueWithoutNotify(sp->Value());
                });
            }
        }
        if (auto it = v.FindMember("input"); it != v.MemberEnd()) {
            auto& f = n.AddComponent<InputField>();
            if (it->value.IsObject()) {
                const Value& o = it->value;
                f.interactable = Bool(o, "interactable", true);
                f.multiLine = Bool(o, "multiLine", false);
                // The cast drops any fraction, so 12.9 becomes 12.
                f.characterLimit = static_cast<int>(Float(o, "limit", 0, at));
                std::string type = Str(o, "contentType", "standard");
                // A type not listed here counts as Standard.
                f.contentType = type == "password"  ? InputField::ContentType::Password
                                : type == "integer" ? InputField::ContentType::IntegerNumber
                                : type == "decimal" ? InputField::ContentType::DecimalNumber
                                : type == "email"   ? InputField::ContentType::Email
                                                    : InputField::ContentType::Standard;
                InputField* fp = &f;
                std::string initial = Str(o, "text");
                // initial is captured by value because the callback runs after this function has
                // returned.
                Ref(n, o, "textChild", at, [fp, initial](Node* t) {
                    fp->textComponent = t;
                    fp->SetTextWithoutNotify(initial);
                });
                // Recorded after textChild, so when both are given the starting text is already
                // set and setting it again keeps it while bringing in the placeholder.
                Ref(n, o, "placeholder", at, [fp](Node* p) {
                    fp->placeholder = p;
                    fp->SetTextWithoutNotify(fp->GetText());
                });
            }
        }
        if (auto it = v.FindMember("scroll"); it != v.MemberEnd()) {
            auto& s = n.AddComponent<ScrollView>();
            if (it->value.IsObject()) {
                s.vertical = Bool(it->value, "vertical", true);
                ScrollView* sp = &s;
                Ref(n, it->value, "content", at, [sp](Node* c) { sp->content = c; });
                Ref(n, it->value, "viewport", at, [sp](Node* c) { sp->viewport = c; });
            }
        }
        if (auto it = v.FindMember("trigger"); it != v.MemberEnd()) n.AddComponent<EventTrigger>();
        if (auto it = v.FindMember("backdrop"); it != v.MemberEnd()) n.AddComponent<ModalBackdrop>();
        if (auto it = v.FindMember("collider"); it != v.MemberEnd()) {
            auto& c = n.AddComponent<Collider2D>();
            if (it->value.IsObject()) {
                // Without the key the component's own size stays. A single number gives a square.
                if (it->value.HasMember("size")) c.size = Pair(it->value["size"], "collider size", at);
                if (it->value.HasMember("offset"))
                    c.offset = Pair(it->value["offset"], "collider offset", at);
            }
        }
        if (auto it = v.FindMember("rigidbody"); it != v.MemberEnd()) {
            auto& r = n.AddComponent<RigidBody2D>();
            if (it->value.IsObject()) {
                r.angularDrag = Float(it->value, "angularDrag", r.angularDrag, at);
                r.inertia = Float(it->value, "inertia", r.inertia, at);
                // The check covers the component's default as well as a value from the layout.
                if (!(r.inertia > 0)) throw LayoutError(at + ": a rigid body's inertia must be above 0");
            }
        }
        if (auto it = v.FindMember("controllers"); it != v.MemberEnd()) {
            if (!it->value.IsArray()) throw LayoutError(at + ": controllers must be a list of names");
            for (auto& c : it->value.GetArray()) {
                // An entry that is not a string is looked up as an empty name.
                std::string name = c.IsString() ? c.GetString() : "";
                auto f = controllers_.find(name);
                if (f == controllers_.end()) throw LayoutError(at + ": unknown controller \"" + name + "\"");
                // Factories run during loading, in the order of the list. They find the components
                // added above on the node, but the AudioSource is only added after them.
                f->second(n);
            }
        }
        if (auto it = v.FindMember("audio"); it != v.MemberEnd()) {
            auto& a = n.AddComponent<AudioSource>();
            if (it->value.IsObject()) {
                a.clip = Str(it->value, "clip");
                a.volume = Float(it->value, "volume", 1, at);
            }
        }
    }

    std::filesystem::path folder_;
    // Null when the folder has no templates.json; any "use" then throws as an unknown template.
    const Value* templates_;
    const Controllers& controllers_;
    std::vector<Fixup> fixups_;
    // Documents of included files, held until the Builder goes so that references into them stay
    // valid while their nodes are built.
    std::vector<std::unique_ptr<Doc>> keep_;
};

}  // namespace

// The "#" is optional for both lengths, and out is written only on success. "#FF8000" gives 255,
// 128, 0 and, with no alpha digits, an alpha of 255.
bool ParseHexColor(const std::string& text, Color& out) {
    std::string_view s = text;
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        unsigned byte = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            char c = s[i * 2 + k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            // The first digit counts sixteens: "80" goes from 8 to 8 * 16 + 0 = 128.
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    out = Color::Rgb8(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                      static_cast<int>(v[3]));
    return true;
}

SceneLoader::SceneLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The file name is taken relative to the folder and doubles as the source name in errors.
std::unique_ptr<Node> SceneLoader::Load(const std::string& file) const {
    return LoadText(ReadFile(folder_ / file), file);
}

// The templates are read again on each call, so a changed templates.json takes effect with the
// next load. Both documents must stay alive until Build returns, because the Builder reads them by
// reference.
std::unique_ptr<Node> SceneLoader::LoadText(const std::string& json, const std::string& sourceName) const {
    Doc templates;
    bool haveTemplates = std::filesystem::exists(folder_ / "templates.json");
    if (haveTemplates) ParseInto(templates, ReadFile(folder_ / "templates.json"), "templates.json");
    Doc doc;
    ParseInto(doc, json, sourceName);
    Builder b(folder_, haveTemplates ? &templates : nullptr, controllers_);
    return b.Build(doc, sourceName);
}

}  // namespace vt
