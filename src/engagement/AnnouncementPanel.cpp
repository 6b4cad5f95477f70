/*
 * Binds the panel's buttons once and sends their clicks to configured links. The buttons that pay
 * a reward come from the rows of SocialIncentives(), each tying a button to a social name and a
 * flag in the state; a set flag hides the button. A paid click hides its button at once, and each
 * showing sets these buttons again from the flags.
 */
#include "engagement/AnnouncementPanel.h"

#include <string>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "engagement/SocialLinks.h"
#include "platform/engine/Guarded.h"

namespace vantorel {
void AnnouncementPanel::Awake() {
    ControlBinder bind(GetNode());
    bind.Click("Panel/RateButton", [this] { RateButton(); });
    bind.Click("Panel/OpenWebsite", [this] { OpenWebsite(); });
    for (const SocialIncentive& row : SocialIncentives()) {
        // The handler owns its copy of the name, since it runs long after this loop has ended.
        std::string s = row.social;
        bind.Click(std::string("Panel/") + row.button, [this, s] { IncentiveSocialMediaButton(s); });
    }
    for (const char* social : PlainSocials()) {
        std::string s = social;
        bind.Click("Panel/SocialMediaButton(" + s + ")", [this, s] { SocialMediaButton(s); });
    }
    bind.Report("Announcement Bind Controls");
}

void AnnouncementPanel::ShowOrHideSocials() {
    const State* st = Session().state.get();
    if (!st) return;
    vt::Guarded("Show Or Hide Socials", [&] {
        vt::Node& panel = GetNode().Require("Panel");
        for (const SocialIncentive& row : SocialIncentives())
            panel.Require(row.button).SetActive(!(st->*(row.flag)));
    });
}

void AnnouncementPanel::RateButton() {
    OpenConfiguredLink("rate");
}

void AnnouncementPanel::OpenWebsite() {
    OpenConfiguredLink("website");
}

void AnnouncementPanel::IncentiveSocialMediaButton(std::string_view social) {
    // Payment comes first and decides the rest: without a row, neither the button nor the link is
    // touched.
    const SocialIncentive* row = PaySocialIncentive(social);
    if (!row) return;
    vt::Guarded("Incentive Social Media Button",
                [&] { GetNode().Require("Panel").Require(row->button).SetActive(false); });
    OpenConfiguredLink(row->social);
}

void AnnouncementPanel::SocialMediaButton(std::string_view social) {
    if (IsPlainSocial(social)) OpenConfiguredLink(social);
}

}  // namespace vantorel
