#pragma once
// The app on its main screen, with helpers that read what the bunny shows.
#include <set>
#include <string>

#include "bunny/HappyMeter.h"
#include "platform/engine/Graphic.h"
#include "session/session_fixture.h"

namespace vantorel::testing {

struct BunnyFixture : SessionFixture {
    vt::Node& Bunny() { return Ui("Bunny"); }

    // Paths under `Bunny` of the pictures that are drawn now.
    std::set<std::string> Drawn() {
        std::set<std::string> out;
        Collect(Bunny(), "", out);
        return out;
    }
    bool IsDrawn(const std::string& part) { return Drawn().count(part) > 0; }
    // The named children of a group of the bunny that are shown.
    std::set<std::string> Shown(const std::string& group) {
        std::set<std::string> out;
        vt::Node& g = Bunny().Require(group);
        for (std::size_t i = 0; i < g.ChildCount(); ++i)
            if (g.Child(i)->ActiveSelf()) out.insert(g.Child(i)->Name());
        return out;
    }
    vt::Color ColourOf(const std::string& part) {
        return Bunny().Require(part).GetComponent<vt::Image>()->color;
    }
    std::string PictureOf(const std::string& part) {
        return Bunny().Require(part).GetComponent<vt::Image>()->sprite;
    }

    void Look(const std::string& colour, const std::string& emotion, const std::string& action) {
        S().Bunny().bunnyColorState = colour;
        S().SetBunAppearance(emotion, action);
    }
    // Runs frames of `dt` until `seconds` of frame time have passed.
    void Frames(double seconds, float dt = 1.f / 60.f) {
        for (double t = 0; t + 1e-9 < seconds; t += dt) app->Frame(dt);
    }
    // Points as if they had come through the meter, with the bar and face refreshed.
    void SetPoints(float points) {
        St().hmPoints = 0;
        HappyMeter::UpdateHMBar(points);
    }

    static vt::Color Rgb(int r, int g, int b) { return vt::Color::Rgb8(r, g, b); }

  private:
    static void Collect(vt::Node& n, const std::string& path, std::set<std::string>& out) {
        for (std::size_t i = 0; i < n.ChildCount(); ++i) {
            vt::Node& c = *n.Child(i);
            std::string p = path.empty() ? c.Name() : path + "/" + c.Name();
            if (!c.ActiveInHierarchy()) continue;
            if (auto* image = c.GetComponent<vt::Image>(); image && image->color.a > 0) out.insert(p);
            Collect(c, p, out);
        }
    }
};

inline bool SameColour(vt::Color a, vt::Color b) {
    auto near = [](float x, float y) { return x > y - 0.5f / 255 && x < y + 0.5f / 255; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

}  // namespace vantorel::testing
