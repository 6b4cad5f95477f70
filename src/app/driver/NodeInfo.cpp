/*
 * Finds a scene node by its path and writes a node's state as JSON members. Placement comes first,
 * then the members that depend on which controls the node carries, then its children and
 * components. No enclosing object is opened here, so the caller must have started one on the
 * writer and must end it afterwards.
 */
#include "app/driver/NodeInfo.h"

#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"

namespace vantorel::driver {

vt::Node* ResolvePath(vt::Node& sceneRoot, std::string_view path) {
    if (path.empty()) return nullptr;
    auto first = path.substr(0, path.find('/'));
    // The first segment alone chooses where to search. For "Menu/Play", a top-level "Menu" settles
    // it: the result is whatever Find gives from the root, and the UI container is not tried even
    // if "Play" is not found there.
    if (sceneRoot.FindChild(first)) return sceneRoot.Find(path);
    vt::Node* ui = sceneRoot.Find("Canvas/UIContainer");
    return ui ? ui->Find(path) : nullptr;
}

namespace {
void WriteColor(JsonWriter& w, vt::Color c) {
    w.StartArray();
    w.Double(c.r), w.Double(c.g), w.Double(c.b), w.Double(c.a);
    w.EndArray();
}
}  // namespace

void WriteNodeInfo(JsonWriter& w, const vt::Node& n) {
    w.Key("name"), w.String(n.Name().c_str());
    w.Key("path"), w.String(n.Path().c_str());
    w.Key("active"), w.Bool(n.ActiveSelf());
    w.Key("visible"), w.Bool(n.ActiveInHierarchy());
    vt::Vec3 p = n.LocalPosition();
    w.Key("x"), w.Double(p.x);
    w.Key("y"), w.Double(p.y);
    w.Key("z"), w.Double(p.z);
    vt::Vec2 s = n.ScreenPosition();
    w.Key("screenX"), w.Double(s.x);
    w.Key("screenY"), w.Double(s.y);
    w.Key("scaleX"), w.Double(n.LocalScale().x);
    w.Key("scaleY"), w.Double(n.LocalScale().y);
    w.Key("rotation"), w.Double(n.Rotation());
    w.Key("width"), w.Double(n.Size().x);
    w.Key("height"), w.Double(n.Size().y);

    auto* image = n.GetComponent<vt::Image>();
    auto* text = n.GetComponent<vt::Text>();
    auto* input = n.GetComponent<vt::InputField>();
    auto* button = n.GetComponent<vt::Button>();
    auto* toggle = n.GetComponent<vt::Toggle>();
    auto* slider = n.GetComponent<vt::Slider>();
    // The image comes first: a node with both an image and a text reports the image's color,
    // though its text is still written further down.
    if (image) {
        w.Key("color"), WriteColor(w, image->color);
    } else if (text) {
        w.Key("color"), WriteColor(w, text->color);
    }
    if (image) w.Key("sprite"), w.String(image->sprite.c_str());
    // An input field's entry takes precedence over a Text on the same node, so "text" is written
    // once at most.
    if (input) {
        // A password is shown as the screen shows it: never in the driver's output.
        std::string entry = input->GetText();
        if (input->contentType == vt::InputField::ContentType::Password)
            entry = std::string(entry.size(), '*');
        w.Key("text"), w.String(entry.c_str());
    } else if (text) {
        w.Key("text"), w.String(text->text.c_str());
    }
    if (button || toggle || slider || input) {
        // The first control present in this order decides: a node with a button and a toggle
        // reports the button's state. The last branch may use input unchecked, because the
        // condition above guarantees that one of the four exists.
        bool interactable = button   ? button->interactable
                            : toggle ? toggle->interactable
                            : slider ? slider->interactable
                                     : input->interactable;
        w.Key("interactable"), w.Bool(interactable);
    }
    if (toggle) w.Key("isOn"), w.Bool(toggle->IsOn());
    if (slider) w.Key("value"), w.Double(slider->Value());
    w.Key("siblingIndex"), w.Int(n.SiblingIndex());
    w.Key("children");
    w.StartArray();
    // A destroyed child can still be in the child list, so it is left out here, and the array may
    // be shorter than ChildCount().
    for (std::size_t i = 0; i < n.ChildCount(); ++i)
        if (!n.Child(i)->IsDestroyed()) w.String(n.Child(i)->Name().c_str());
    w.EndArray();
    w.Key("components");
    w.StartArray();
    for (auto& c : n.Components()) {
        w.StartObject();
        // The length is passed along with the pointer, so the type name need not end in a null
        // character.
        w.Key("name"), w.String(c->TypeName().data(), static_cast<rapidjson::SizeType>(c->TypeName().size()));
        w.Key("enabled"), w.Bool(c->Enabled());
        w.EndObject();
    }
    w.EndArray();
}

}  // namespace vantorel::driver
