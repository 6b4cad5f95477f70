/*
 * Turns an emotion, an action and a colour name into the visible parts, tints and pictures of the
 * layered bunny. Apply looks the colour up in a fixed table, resets the parts to the upright pose,
 * and then lets later steps override earlier ones: pattern, face of the emotion, action, hidden
 * body. Pictures and mirroring come last. Because each call sets these parts again from its
 * arguments, it does not depend on which look was applied before.
 */
#include "bunny/BunnyLook.h"

#include <array>
#include <stdexcept>
#include <string>

#include "platform/engine/Graphic.h"

namespace vantorel::bunny {
namespace {

// Channels run from 0 to 255 and the result is opaque: Rgb(255, 154, 37) gives about (1, 0.604,
// 0.145, 1).
constexpr vt::Color Rgb(int r, int g, int b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1};
}

constexpr vt::Color kDefaultFill = Rgb(175, 175, 175);
constexpr vt::Color kWhite{1, 1, 1, 1};

BunColor Plain(std::string_view name, vt::Color fill) {
    return {name, fill, fill};
}
BunColor Pair(std::string_view name, vt::Color fill, vt::Color paw, std::string_view normal,
              std::string_view flipped, bool hidden = false) {
    return {name, fill, paw, PatternKind::Pair, normal, flipped, hidden};
}
// The part under `Patterns` has the same name as the colour. The fill is only a placeholder, as
// the body is hidden for these colours.
BunColor Nested(std::string_view name, vt::Color paw, bool gem) {
    return {name, kDefaultFill, paw, PatternKind::Nested, name, {}, true, gem};
}

// The default bunny and the 30 colours. The pattern colours come from the pattern pictures
// (tools/art/bunny_looks.py), so that the paws match the body.
const std::array<BunColor, 31>& Colours() {
    // The nameless default must stay first, since BunColorFor falls back to the front entry. The
    // table is static, so the references handed out stay valid. A new colour also needs the array
    // size raised.
    static const std::array<BunColor, 31> table = {
        BunColor{{}, kDefaultFill, kDefaultFill},
        Plain("whiteBun", Rgb(243, 243, 243)),
        Plain("blackBun", Rgb(77, 77, 77)),
        Plain("brownBun", Rgb(154, 89, 54)),
        Plain("orangeBun", Rgb(255, 154, 37)),
        Plain("yellowBun", Rgb(248, 255, 139)),
        Plain("greenBun", Rgb(176, 255, 163)),
        Plain("cyanBun", Rgb(144, 255, 247)),
        Plain("blueBun", Rgb(160, 206, 255)),
        Plain("purpleBun", Rgb(177, 163, 255)),
        Plain("pinkBun", Rgb(255, 199, 249)),
        Plain("redBun", Rgb(255, 136, 136)),
        Plain("sandySkin", Rgb(240, 207, 164)),
        Pair("spotsBun", Rgb(249, 249, 238), Rgb(249, 249, 238), "Spots", "FlippedSpots"),
        Pair("emeraldBun", Rgb(174, 174, 174), Rgb(0x2F, 0xA8, 0x66), "Emerald", "EmeraldFlipped"),
        Pair("goldBun", Rgb(255, 222, 0), Rgb(255, 222, 0), "Shine", "ShineFlipped"),
        Nested("diamondBun", Rgb(0xCD, 0xEF, 0xFF), false),
        Pair("blackopalBun", Rgb(0, 0, 0), Rgb(0x5A, 0x4F, 0x80), "Opal", "OpalFlipped", true),
        BunColor{
            "cosmicSkin", kDefaultFill, Rgb(0x54, 0x43, 0xA8), PatternKind::Single, "cosmicSkin", {}, true},
        Nested("januarySkin", Rgb(0xC2, 0x47, 0x5E), true),
        Nested("februarySkin", Rgb(0xA7, 0x84, 0xD8), true),
        Nested("marchSkin", Rgb(0x8F, 0xE3, 0xD6), true),
        Nested("aprilSkin", Rgb(0xF2, 0xF6, 0xFF), true),
        Nested("maySkin", Rgb(0x9B, 0xE0, 0xA8), true),
        Nested("juneSkin", Rgb(0xF4, 0xEB, 0xDD), true),
        Nested("julySkin", Rgb(0xE8, 0x54, 0x6F), true),
        Nested("augustSkin", Rgb(0xC9, 0xDC, 0x6A), true),
        Nested("septemberSkin", Rgb(0x5B, 0x7F, 0xD6), true),
        Nested("octoberSkin", Rgb(0xF7, 0xC9, 0xDE), true),
        Nested("novemberSkin", Rgb(0xF7, 0xB9, 0x55), true),
        Nested("decemberSkin", Rgb(0x5C, 0xCF, 0xD0), true),
    };
    return table;
}

vt::Image& ImageOf(vt::Node& n) {
    auto* image = n.GetComponent<vt::Image>();
    if (!image) throw std::runtime_error(n.Path() + " has no picture");
    return *image;
}

void HideChildren(vt::Node& n) {
    for (std::size_t i = 0; i < n.ChildCount(); ++i) n.Child(i)->SetActive(false);
}

void Picture(vt::Node& n, std::string_view sprite) {
    vt::Image& image = ImageOf(n);
    if (image.sprite != sprite) image.sprite = sprite;
}

// "bunny/patterns/<colour>" or "bunny/patterns/<colour>_study", built only when it changes.
void PatternPicture(vt::Image& image, std::string_view colour, bool studying) {
    constexpr std::string_view kFolder = "bunny/patterns/", kStudy = "_study";
    std::string_view now = image.sprite;
    // The length is compared first because a prefix test alone is not enough: for cosmicSkin the
    // normal path has 25 characters and the study path 31, yet both start with the same folder and
    // colour.
    bool same = now.size() == kFolder.size() + colour.size() + (studying ? kStudy.size() : 0) &&
                now.starts_with(kFolder) && now.substr(kFolder.size(), colour.size()) == colour &&
                (!studying || now.ends_with(kStudy));
    if (same) return;
    // `now` views this same string, so it must not be read after this line.
    image.sprite.assign(kFolder).append(colour);
    if (studying) image.sprite.append(kStudy);
}

// The parts that turn with the body: mirrored in the mirrored study pose. The flipped pattern and body
// parts are mirrored for good in the layout.
constexpr std::array<const char*, 6> kTurning = {"Outline",          "Cheeks", "EyeExpressions",
                                                 "MouthExpressions", "Hands",  "StudyAccessories"};

// Only the sign of x carries the pose: any other x scale is replaced by 1 or -1, while y and z are
// kept.
void Turn(vt::Node& n, bool mirrored) {
    vt::Vec3 s = n.LocalScale();
    float x = mirrored ? -1.f : 1.f;
    if (s.x != x) n.SetLocalScale({x, s.y, s.z});
}

}  // namespace

const BunColor& BunColorFor(std::string_view name) {
    for (const BunColor& c : Colours())
        if (!c.name.empty() && c.name == name) return c;
    return Colours().front();
}

void Apply(vt::Node& bunny, vt::Node* studyBook, std::string_view emotion, std::string_view action,
           std::string_view colour) {
    const BunColor& c = BunColorFor(colour);
    const std::string_view name = c.name;
    const bool study1 = action == "study1", study2 = action == "study2", studying = study1 || study2;
    const bool munching = action == "munch1" || action == "munch2";

    // These nine lookups come before any change, so if one of these parts is missing the bunny is
    // left as it was. Parts required further down can still throw halfway through.
    vt::Node& eyes = bunny.Require("EyeExpressions");
    vt::Node& mouths = bunny.Require("MouthExpressions");
    vt::Node& patterns = bunny.Require("Patterns");
    vt::Node& fill = bunny.Require("Fill");
    vt::Node& flippedFill = bunny.Require("FlippedFill");
    vt::Node& outline = bunny.Require("Outline");
    vt::Node& flippedOutline = bunny.Require("FlippedOutline");
    vt::Node& accessories = bunny.Require("StudyAccessories");
    vt::Node& hands = bunny.Require("Hands");

    // Effects and eye colour.
    bunny.Require("GemSparkleEffect").SetActive(c.monthlyGem);
    bunny.Require("SparkleEffect").SetActive(name == "goldBun" || name == "diamondBun");
    bunny.Require("DiamondBunAura").SetActive(name == "diamondBun");
    bunny.Require("CosmicSkinAura").SetActive(name == "cosmicSkin");
    bunny.Require("BlackOpalAura").SetActive(name == "blackopalBun");
    bunny.Require("EmeraldAura").SetActive(name == "emeraldBun");
    const vt::Color eyeColour = name == "blackopalBun" ? kOpalEyes : kEyes;
    for (const char* part : {"Open", "Closed", "SuperHappy"}) ImageOf(eyes.Require(part)).color = eyeColour;

    // Cleared first so that faces and patterns of an earlier look do not pile up. An emotion not
    // listed below then shows no face unless the action supplies one.
    HideChildren(eyes);
    HideChildren(mouths);
    HideChildren(patterns);

    fill.SetActive(true);
    outline.SetActive(true);
    flippedFill.SetActive(false);
    flippedOutline.SetActive(false);
    if (!studying) {
        accessories.SetActive(false);
        if (studyBook) studyBook->SetActive(false);
    }

    // The colour: body fill and pattern.
    ImageOf(fill).color = c.fill;
    ImageOf(flippedFill).color = c.fill;
    switch (c.pattern) {
        case PatternKind::None:
            break;
        case PatternKind::Pair:
            // In the mirrored pose a separate part is shown: goldBun uses Shine normally and
            // ShineFlipped for study2.
            patterns.Require(study2 ? c.flipped : c.normal).SetActive(true);
            break;
        case PatternKind::Nested: {
            vt::Node& p = patterns.Require(c.normal);
            p.SetActive(true);
            // HideChildren reached only the direct children of `Patterns`, so both inner parts are
            // set here, one on and one off.
            p.Require("normal").SetActive(!study2);
            p.Require("flipped").SetActive(study2);
            break;
        }
        case PatternKind::Single:
            patterns.Require(c.normal).SetActive(true);
            break;
    }

    // The face of the emotion; the empty emotion is the happy one.
    auto show = [](vt::Node& group, const char* part) { group.Require(part).SetActive(true); };
    if (emotion == "superhappy") {
        show(eyes, "Open"), show(mouths, "SuperHappySmile");
    } else if (emotion == "happy" || emotion.empty()) {
        show(eyes, "Open"), show(mouths, "HappySmile");
    } else if (emotion == "neutral") {
        show(eyes, "Open"), show(mouths, "Neutral");
    } else if (emotion == "sad") {
        show(eyes, "Open"), show(mouths, "Frown");
    } else if (emotion == "crying") {
        show(eyes, "Closed"), show(mouths, "Frown"), show(mouths, "Tear");
    }

    // The action over the face and body.
    if (action == "blink") {
        // Only the eyes change, so a sad bunny keeps its frown while it blinks.
        HideChildren(eyes);
        show(eyes, "Blink");
    } else if (studying || munching) {
        // Studying and munching replace the whole face, including the tear of a crying bunny,
        // which is one of the mouth parts.
        HideChildren(eyes);
        HideChildren(mouths);
        if (studying) {
            show(eyes, "Closed"), show(mouths, "HappySmile");
            // Studying may begin during a wave, so the resting paw is put back at once. The wave's
            // own ending later sets the same two states.
            hands.Require("Right").SetActive(true);
            hands.Require("RightHandWaveAnimation").SetActive(false);
            accessories.SetActive(true);
            if (studyBook) studyBook->SetActive(true);
            if (study2) {
                fill.SetActive(false);
                flippedFill.SetActive(true);
                // cosmicSkin has one pattern part for both poses and keeps its normal outline,
                // which is mirrored at the end together with that part.
                if (name != "cosmicSkin") {
                    outline.SetActive(false);
                    flippedOutline.SetActive(true);
                }
            }
        } else {
            show(eyes, "SuperHappy");
            // The two bites borrow the smile parts, whose pictures are swapped for munching mouths
            // further down: munch1 draws mouth_munch1, munch2 draws mouth_munch2.
            show(mouths, action == "munch1" ? "SuperHappySmile" : "HappySmile");
        }
    }

    // This has to follow the pose code, which may just have switched a fill on: diamondBun in
    // study2 has `flippedFill` active until here.
    if (c.bodyHidden) {
        fill.SetActive(false);
        flippedFill.SetActive(false);
    }

    // The pictures of the pose. The mirrored pose draws the study pictures mirrored.
    Picture(fill, studying ? "bunny/study_fill" : "bunny/body_fill");
    Picture(fill.Require("EarsInner"), studying ? "bunny/study_ears_inner" : "bunny/ears_inner");
    Picture(outline, studying ? "bunny/study_outline" : "bunny/body_outline");
    Picture(bunny.Require("Cheeks"), studying ? "bunny/study_cheeks" : "bunny/cheeks");
    // One part serves two looks: calm closed eyes while studying, squeezed ones when crying.
    Picture(eyes.Require("Closed"), studying ? "bunny/study_eyes_closed" : "bunny/eyes_squeezed");
    const bool sad = emotion == "sad";
    Picture(eyes.Require("Open"), sad ? "bunny/eyes_sad" : "bunny/eyes_open");
    Picture(eyes.Require("Open/Shine"), sad ? "bunny/eyes_sad_shine" : "bunny/eyes_open_shine");
    Picture(mouths.Require("HappySmile"), studying   ? "bunny/study_mouth_happy"
                                          : munching ? "bunny/mouth_munch2"
                                                     : "bunny/mouth_happy");
    Picture(mouths.Require("SuperHappySmile"), munching ? "bunny/mouth_munch1" : "bunny/mouth_superhappy");
    for (const char* side : {"Left", "Right"}) {
        vt::Node& paw = hands.Require(side);
        Picture(paw, studying ? (side[0] == 'L' ? "bunny/study_paw_left" : "bunny/study_paw_right")
                              : (side[0] == 'L' ? "bunny/hand_left" : "bunny/hand_right"));
        // The resting front paws are outlines over the body; the study paws are white and take its colour.
        ImageOf(paw).color = studying ? c.paw : kWhite;
    }
    vt::Node& wave = hands.Require("RightHandWaveAnimation");
    // Every frame of the wave is tinted, whether or not it is showing now, so the arm keeps the
    // paw colour as the frames change.
    for (std::size_t i = 0; i < wave.ChildCount(); ++i)
        if (auto* image = wave.Child(i)->GetComponent<vt::Image>()) image->color = c.paw;
    // The file is named after the colour, not the part: goldBun puts bunny/patterns/goldBun on the
    // part Shine. For Pair and Nested only the normal part gets a picture here; the flipped one is
    // left as it is.
    if (c.pattern != PatternKind::None) {
        vt::Node& p = patterns.Require(c.normal);
        PatternPicture(ImageOf(c.pattern == PatternKind::Nested ? p.Require("normal") : p), name, studying);
        if (c.pattern == PatternKind::Single) Turn(p, study2);
    }
    // Runs for every pose, so leaving study2 also turns these parts back to an x scale of 1.
    for (const char* part : kTurning) Turn(bunny.Require(part), study2);
}

}  // namespace vantorel::bunny
