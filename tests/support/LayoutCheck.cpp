/*
 * Checks a screen as a viewer would see it: labels must stay on their background, keep apart from
 * each other and from foreign controls, and stand out in colour. A walk over the node tree gathers
 * images and labels with one running paint number, and those numbers decide what lies on, under or
 * between what. CheckLayout works on that geometry alone; CheckContrast takes the same labels but
 * draws the scene without text and measures the pixels behind each one. Both return one readable
 * line per fault, so an empty list means none was found.
 */
#include "support/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/render/Capture.h"
#include "platform/render/TextPlacement.h"
#include "platform/render/TextRenderer.h"

namespace vantorel::testing {
namespace {

// Closer than this, a label looks stuck to its neighbour or to the edge it sits in.
constexpr float kGap = 2;
// Drawn with at least this alpha, a picture or panel hides what lies under it.
constexpr float kOpaque = 0.9f;

// Moves all four corners through the world transform and takes the upright box around them, so
// rotated nodes work too: a 10x20 node turned by 90 degrees gives a 20x10 box. At slanted angles
// the box is larger than the node itself.
vt::Rect Bounds(const vt::Node& node, vt::Rect r) {
    vt::Affine m = node.WorldTransform();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (vt::Vec2 c : {vt::Vec2{r.x, r.y}, vt::Vec2{r.x + r.w, r.y}, vt::Vec2{r.x, r.y + r.h},
                       vt::Vec2{r.x + r.w, r.y + r.h}}) {
        vt::Vec2 p = m.Apply(c);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// A negative `by` grows the box: 10 wide with -2 becomes 14 wide.
vt::Rect Inset(vt::Rect r, float by) {
    return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

// Half a unit of slack on each side absorbs rounding in transforms and text measuring.
bool Inside(vt::Rect inner, vt::Rect outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
           inner.y + inner.h <= outer.y + outer.h + e;
}

// Boxes that merely share an edge do not overlap. `both` is written only when the answer is true.
bool Overlap(vt::Rect a, vt::Rect b, vt::Rect* both = nullptr) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    if (both) *both = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// An image too faint to notice counts as absent, so a control with a see-through tap area never
// enters the drawn list.
const vt::Image* ShownImage(const vt::Node& n) {
    auto* image = n.GetComponent<vt::Image>();
    return image && image->Enabled() && image->color.a > 0.02f ? image : nullptr;
}

bool IsControl(const vt::Node& n) {
    if (auto* b = n.GetComponent<vt::Button>()) return b->Enabled();
    if (auto* t = n.GetComponent<vt::Toggle>()) return t->Enabled();
    if (auto* s = n.GetComponent<vt::Slider>()) return s->Enabled();
    if (auto* f = n.GetComponent<vt::InputField>()) return f->Enabled();
    return false;
}

// Starts at the parent, so a node is not its own ancestor.
bool IsAncestor(const vt::Node& a, const vt::Node& of) {
    for (const vt::Node* n = of.Parent(); n; n = n->Parent())
        if (n == &a) return true;
    return false;
}

// What is drawn on the screen, in paint order.
struct Drawn {
    vt::Node* node;
    vt::Rect box;
    int order;
    // Only a plain fill counts, as a sprite may have see-through parts. A plain panel with alpha
    // 0.6 is a surface but not opaque: labels sit on it, yet it hides nothing.
    bool opaque;
    bool surface;  // a panel, pill, button or picture a label can sit on
    float radius;
};

struct Walk {
    vt::TextRenderer& text;
    float textScale;
    std::vector<Drawn> drawn;
    std::vector<LabelBox> labels;
    // Runs parallel to `labels`: entry i is the paint number of label i, so the two must be
    // filtered together.
    std::vector<int> labelOrder;
    // Shared by images and labels, so any two things can be compared; after the walk it is one
    // past the last number given.
    int order = 0;

    // Goes depth first, a node's image before its text and both before its children; the paint
    // numbers rely on this being the drawing order. An inactive node takes its whole subtree out.
    void Visit(vt::Node& n, vt::Rect clip) {
        if (!n.ActiveSelf() || n.IsDestroyed()) return;
        vt::Rect own = Bounds(n, n.LocalRect());
        if (const vt::Image* image = ShownImage(n))
            drawn.push_back({&n, own, order++, image->color.a >= kOpaque && image->sprite.empty(),
                             image->color.a >= 0.5f, image->cornerRadius});
        if (auto* t = n.GetComponent<vt::Text>();
            t && t->Enabled() && !t->text.empty() && t->color.a > 0.02f) {
            if (std::optional<vt::Rect> box = vt::DrawnTextRect(n, *t, text, textScale)) {
                vt::Rect canvas = Bounds(n, *box);
                // A label cut by more than the slack is dropped as well, so only labels shown
                // whole are checked.
                if (Inside(canvas, clip)) {  // a row scrolled out of its list is not seen
                    labels.push_back({&n, canvas});
                    labelOrder.push_back(order++);
                }
            }
        }
        // A node that does not clip passes its parent's clip on unchanged; one that clips narrows
        // it to the shared part, and with nothing shared its children cannot be seen.
        vt::Rect inner = clip;
        if (n.ClipsChildren() && !Overlap(clip, own, &inner)) return;
        for (std::size_t i = 0; i < n.ChildCount(); ++i) Visit(*n.Child(i), inner);
    }

    // True when something opaque drawn between paint orders `below` and `above` covers `area`.
    bool Covered(vt::Rect area, int below, int above) const {
        // One single box has to cover the whole area; two that cover half each do not count. Both
        // ends of the range are exclusive.
        for (const Drawn& d : drawn)
            if (d.opaque && d.order > below && d.order < above && Inside(area, d.box)) return true;
        return false;
    }
};

Walk WalkScreen(vt::Node& screen, vt::TextRenderer& text) {
    vt::World* world = screen.Root()->GetWorld();
    Walk walk{text, world ? world->textScale : 1.f, {}, {}, {}};
    // Large enough to mean no clipping at all.
    vt::Rect everything{-1e6f, -1e6f, 2e6f, 2e6f};
    if (screen.ActiveInHierarchy()) walk.Visit(screen, everything);
    // A label that something opaque is drawn over (a button over its "done" note) is not seen.
    std::vector<LabelBox> seen;
    std::vector<int> seenOrder;
    // walk.order lies past every number given, so anything painted after the label can hide it.
    // Survivors keep their numbers, which still match those in `drawn`.
    for (std::size_t i = 0; i < walk.labels.size(); ++i)
        if (!walk.Covered(walk.labels[i].box, walk.labelOrder[i], walk.order)) {
            seen.push_back(walk.labels[i]);
            seenOrder.push_back(walk.labelOrder[i]);
        }
    walk.labels = std::move(seen);
    walk.labelOrder = std::move(seenOrder);
    return walk;
}

std::string Describe(const vt::Node& n) {
    auto* t = n.GetComponent<vt::Text>();
    return "\"" + (t ? t->text.substr(0, 40) : std::string()) + "\" (" + n.Path() + ")";
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Relative luminance of an sRGB colour.
double Luminance(vt::Color c) {
    // Undoes the sRGB curve so that channels add up as light: 0.5 becomes about 0.214. Channels
    // run from 0 to 1.
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

}  // namespace

std::vector<LabelBox> ShownLabels(vt::Node& screen, vt::TextRenderer& text) {
    return WalkScreen(screen, text).labels;
}

std::vector<std::string> CheckLayout(vt::Node& screen, vt::TextRenderer& text) {
    Walk walk = WalkScreen(screen, text);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < walk.labels.size(); ++i) {
        const LabelBox& label = walk.labels[i];
        // Inside what it is drawn on (the last panel, pill, button or picture painted under its centre),
        // clear of its edge, further from a rounded one.
        const vt::Vec2 centre{label.box.x + label.box.w / 2, label.box.y + label.box.h / 2};
        const Drawn* ground = nullptr;
        // `drawn` is in paint order, so the last match is the topmost surface beneath the label.
        for (const Drawn& d : walk.drawn)
            if (d.surface && d.order <= walk.labelOrder[i] && d.box.Contains(centre)) ground = &d;
        if (ground) {
            // A rounded end takes room at the sides; above and below the text only needs a gap.
            vt::Rect room = Inset(ground->box, kGap);
            // A radius of 20 gives 20 * 0.3 - 2 = 4, so the text stays 6 from each side but only 2
            // from top and bottom. Radii below about 6.7 add nothing.
            const float ends = std::max(0.f, ground->radius * 0.3f - kGap);
            room = {room.x + ends, room.y, room.w - 2 * ends, room.h};
            if (!Inside(label.box, room))
                faults.push_back("label " + Describe(*label.node) + " sticks out of " + ground->node->Path() +
                                 ": text " + Num(label.box.x) + "," + Num(label.box.y) + " " +
                                 Num(label.box.w) + "x" + Num(label.box.h) + ", room " + Num(room.x) + "," +
                                 Num(room.y) + " " + Num(room.w) + "x" + Num(room.h));
        }
        // Only this label is grown, so the gap wanted between two boxes is kGap, not twice that.
        vt::Rect padded = Inset(label.box, -kGap);
        // Starting at i + 1 reports each pair once and keeps the lower paint number first, as
        // Covered needs.
        for (std::size_t j = i + 1; j < walk.labels.size(); ++j) {
            vt::Rect both;
            if (!Overlap(padded, walk.labels[j].box, &both)) continue;
            if (walk.Covered(both, walk.labelOrder[i], walk.labelOrder[j])) continue;
            faults.push_back("label " + Describe(*label.node) + " touches label " +
                             Describe(*walk.labels[j].node));
        }
        for (const Drawn& d : walk.drawn) {
            // A control's own caption, on the same node or below it, is meant to lie on it.
            if (!IsControl(*d.node) || d.node == label.node || IsAncestor(*d.node, *label.node)) continue;
            vt::Rect both;
            if (!Overlap(padded, d.box, &both)) continue;
            // The control may be painted before or after the label, so the range is put in order
            // first.
            int lo = std::min(d.order, walk.labelOrder[i]), hi = std::max(d.order, walk.labelOrder[i]);
            if (walk.Covered(both, lo, hi)) continue;
            // Only a control that draws something can be touched; a see-through tap area lies over its
            // labels.
            faults.push_back("label " + Describe(*label.node) + " touches control " + d.node->Path());
        }
    }
    return faults;
}

// The order of the colours does not matter. Equal colours give 1, black on white 1.05 / 0.05 = 21.
double ContrastRatio(vt::Color a, vt::Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> CheckContrast(vt::Node& sceneRoot, vt::Node& screen, vt::AssetLibrary& assets,
                                       vt::TextRenderer& text, double minimum,
                                       const std::function<bool(const vt::Node&)>& greyedOnPurpose) {
    // Has to come before the texts are switched off, because the walk skips disabled ones.
    std::vector<LabelBox> labels = ShownLabels(screen, text);
    // The scene as drawn with every text left out: what each label is read against.
    std::vector<vt::Text*> hidden;
    std::vector<vt::Node*> stack{&sceneRoot};
    while (!stack.empty()) {
        vt::Node* n = stack.back();
        stack.pop_back();
        // Only texts that were enabled are noted, so switching them back on does not wake any that
        // were off before.
        if (auto* t = n->GetComponent<vt::Text>(); t && t->Enabled()) {
            t->SetEnabled(false);
            hidden.push_back(t);
        }
        for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
    }
    vt::Node* canvas = sceneRoot.FindChild("Canvas");
    vt::Vec2 size = canvas ? canvas->Size() : vt::Vec2{750, 1334};
    std::string error;
    vt::render::SurfacePtr picture =
        vt::RenderToSurface(sceneRoot, size, static_cast<int>(size.x), assets, text, &error);
    // Done before the picture is looked at, so the scene gets its texts back even when drawing
    // failed.
    for (vt::Text* t : hidden) t->SetEnabled(true);
    if (!picture) return {"the scene could not be drawn: " + error};

    SDL_Surface* s = picture.get();
    const float toPixels = static_cast<float>(s->w) / size.x;
    std::vector<std::string> faults;
    for (const LabelBox& label : labels) {
        if (greyedOnPurpose && greyedOnPurpose(*label.node)) continue;
        // Rounded outwards, so pixels the label only partly touches count too, then kept within
        // the picture.
        int x0 = std::max(0, static_cast<int>(std::floor(label.box.x * toPixels)));
        int x1 = std::min(s->w, static_cast<int>(std::ceil((label.box.x + label.box.w) * toPixels)));
        // Canvas y grows upwards while picture rows count from the top. At one pixel per unit and
        // a height of 1334, a label at y 100 and 30 high covers rows 1204 to 1233.
        int y0 = std::max(0, static_cast<int>(std::floor((size.y - label.box.y - label.box.h) * toPixels)));
        int y1 = std::min(s->h, static_cast<int>(std::ceil((size.y - label.box.y) * toPixels)));
        if (x1 <= x0 || y1 <= y0) continue;  // off the canvas
        double r = 0, g = 0, b = 0;
        long count = 0;
        SDL_LockSurface(s);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4,
                // for pixels of 4 bytes.
                Uint32 px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
                Uint8 pr, pg, pb, pa;
                SDL_GetRGBA(px, s->format, &pr, &pg, &pb, &pa);
                r += pr, g += pg, b += pb, ++count;
            }
        SDL_UnlockSurface(s);
        // The mean colour behind the label stands for its background; `count` is above zero
        // because empty areas were skipped.
        vt::Color ground{static_cast<float>(r / count / 255), static_cast<float>(g / count / 255),
                         static_cast<float>(b / count / 255), 1};
        const vt::Color ink = label.node->GetComponent<vt::Text>()->color;
        // See-through ink is mixed with the background first: black at alpha 0.5 on white is seen
        // as mid grey, with a ratio of about 4 instead of 21.
        vt::Color seen{ink.r * ink.a + ground.r * (1 - ink.a), ink.g * ink.a + ground.g * (1 - ink.a),
                       ink.b * ink.a + ground.b * (1 - ink.a), 1};
        double ratio = ContrastRatio(seen, ground);
        if (ratio < minimum)
            faults.push_back("label " + Describe(*label.node) + " has contrast " +
                             Num(static_cast<float>(ratio)) + ":1 (ink " + Num(seen.r * 255) + "," +
                             Num(seen.g * 255) + "," + Num(seen.b * 255) + " on " + Num(ground.r * 255) +
                             "," + Num(ground.g * 255) + "," + Num(ground.b * 255) + ")");
    }
    return faults;
}

}  // namespace vantorel::testing
