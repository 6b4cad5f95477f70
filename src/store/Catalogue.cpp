/*
 * Turns the store's JSON text into a checked, read-only list of items and answers lookups on it.
 * Loading is strict: the first bad entry throws with the source and entry named, so a catalogue
 * that exists has passed every check here. Items are parsed first, because the two room tables
 * that follow may refer only to names already loaded. Lookups go through a name index holding
 * positions in the item list, while category and tab queries scan that list in file order. An item
 * also builds its own stack of pictures, asking the bunny's colour table for a fill when it has no
 * tint.
 */
#include "store/Catalogue.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "bunny/BunnyLook.h"
#include "platform/Platform.h"
#include "platform/files/TextFile.h"

namespace vantorel {
namespace {

using Value = rapidjson::Value;

// ParseItem refuses a category outside this list, so a new one has to be added here before the
// data can use it.
constexpr std::array kCategories{"buncolor",
                                 "cosmetics",
                                 "wallpaper",
                                 "misc",
                                 "food",
                                 "pets",
                                 "animated",
                                 "animated_undraggable",
                                 "animated_discontinued",
                                 "discontinued",
                                 "awards"};
constexpr std::array kTabs{"bunny", "wallpapers", "office", "food", "pets", "limitededition", "trophies"};
// Each field ParseItem reads must be listed, since an entry with any other key is rejected; this
// catches a misspelt optional field that would otherwise just look absent.
constexpr std::array kItemFields{
    "name",         "displayName", "category", "tab",  "coins",   "carrots", "discountedCoins", "carrotOnly",
    "availability", "lastDay",     "picture",  "tint", "overlay", "badge",   "roomPicture",     "roomSize"};
// A colour is shown as the bunny wearing it: the tinted fill under the bunny's own lines and face.
constexpr std::array kBunnyLayers{"bunny/body_outline", "bunny/cheeks", "bunny/eyes_open",
                                  "bunny/mouth_happy"};
// The badge sits in the lower right corner, big enough to read at button size.
constexpr vt::Rect kBadgeArea{0.6f, 0.f, 0.4f, 0.4f};

template <std::size_t N>
bool OneOf(const std::array<const char*, N>& names, std::string_view v) {
    // The comparison is by content, not by pointer, because one side is a string_view.
    return std::find(names.begin(), names.end(), v) != names.end();
}

// Errors name the source and the entry, so a broken install points at the line to fix.
class Context {
  public:
    // The source is held as a view, so the text behind it must outlive the Context; the entry's
    // description is owned.
    Context(std::string_view source, std::string where) : source_(source), where_(std::move(where)) {}
    // Being noreturn lets ParseAvailability end in a call to this without returning a value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(std::string(source_) + ": " + where_ + ": " + what);
    }

  private:
    std::string_view source_;
    std::string where_;
};

// An empty result can only mean that an optional field is absent, because a field that is present
// but empty fails. Callers rely on this to test for absence with empty().
std::string Text(const Value& obj, const char* key, const Context& ctx, bool required) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) {
        if (required) ctx.Fail(std::string("missing \"") + key + "\"");
        return {};
    }
    if (!it->value.IsString() || it->value.GetStringLength() == 0)
        ctx.Fail(std::string("\"") + key + "\" must be a non-empty text");
    return {it->value.GetString(), it->value.GetStringLength()};
}

// An absent price stays nullopt, distinct from a price of 0, which is accepted. A fraction such as
// 2.5 or a quoted number fails.
std::optional<std::int32_t> Price(const Value& obj, const char* key, const Context& ctx) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return std::nullopt;
    if (!it->value.IsInt64()) ctx.Fail(std::string("\"") + key + "\" must be a whole number");
    // The value is read as 64 bits so that the range can be tested before narrowing; 3000000000 is
    // reported as too large instead of wrapping.
    std::int64_t v = it->value.GetInt64();
    if (v < 0) ctx.Fail(std::string("\"") + key + "\" is negative (" + std::to_string(v) + ")");
    if (v > std::numeric_limits<std::int32_t>::max()) ctx.Fail(std::string("\"") + key + "\" is too large");
    return static_cast<std::int32_t>(v);
}

// Accepts a # followed by six or eight hex digits. "#FF8000" gives 255, 128, 0 and keeps the
// preset alpha of 255, while a fourth pair replaces that alpha.
std::optional<vt::Color> ParseColor(std::string_view hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    int parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, p = 0; i < hex.size(); i += 2, ++p) {
        // Both digits are tested before std::stoi, which would throw on a non-digit and would
        // accept a sign or stop early at a bad second character.
        if (!std::isxdigit(static_cast<unsigned char>(hex[i])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[i + 1])))
            return std::nullopt;
        parts[p] = std::stoi(std::string(hex.substr(i, 2)), nullptr, 16);
    }
    return vt::Color::Rgb8(parts[0], parts[1], parts[2], parts[3]);
}

bool IsDate(std::string_view s) {
    // The length is settled first, so the fixed positions read below all exist.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    int month = (s[5] - '0') * 10 + (s[6] - '0');
    int day = (s[8] - '0') * 10 + (s[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

Availability ParseAvailability(std::string_view v, const Context& ctx) {
    // Empty means the field was left out, which makes Sold the default.
    if (v.empty() || v == "sold") return Availability::Sold;
    if (v == "ownedOnly") return Availability::OwnedOnly;
    if (v == "alwaysOwned") return Availability::AlwaysOwned;
    if (v == "dated") return Availability::Dated;
    ctx.Fail("unknown availability \"" + std::string(v) + "\"");
}

// Checks run from the general to the specific: object, field names, single values, then rules
// between fields. The first failure throws, so a half-filled item is never returned.
CatalogueItem ParseItem(const Value& v, std::size_t index, std::string_view source) {
    Context ctx(source, "items[" + std::to_string(index) + "]");
    if (!v.IsObject()) ctx.Fail("not an object");
    // Once a name can be read, it joins the index in later error messages. A missing or non-text
    // name is left for the Text call below to report.
    if (auto n = v.FindMember("name"); n != v.MemberEnd() && n->value.IsString())
        ctx = Context(source, "items[" + std::to_string(index) + "] (\"" + n->value.GetString() + "\")");
    for (auto& m : v.GetObject())
        if (!OneOf(kItemFields, m.name.GetString()))
            ctx.Fail(std::string("unknown field \"") + m.name.GetString() + "\"");

    CatalogueItem item;
    item.name = Text(v, "name", ctx, true);
    item.displayName = Text(v, "displayName", ctx, true);
    item.category = Text(v, "category", ctx, true);
    if (!OneOf(kCategories, item.category)) ctx.Fail("unknown category \"" + item.category + "\"");
    item.tab = Text(v, "tab", ctx, true);
    if (!OneOf(kTabs, item.tab)) ctx.Fail("unknown tab \"" + item.tab + "\"");

    item.coins = Price(v, "coins", ctx);
    item.carrots = Price(v, "carrots", ctx);
    item.discountedCoins = Price(v, "discountedCoins", ctx);
    if (auto it = v.FindMember("carrotOnly"); it != v.MemberEnd()) {
        if (!it->value.IsBool()) ctx.Fail("\"carrotOnly\" must be true or false");
        item.carrotOnly = it->value.GetBool();
    }
    // These tests ask whether a carrot price is present, not whether it is above zero, so a price
    // of 0 carrots satisfies them.
    if (item.carrotOnly && !item.carrots) ctx.Fail("sold for carrots only but has no carrot price");
    if (item.discountedCoins && !item.carrots) ctx.Fail("has a discounted coin price but no carrot price");

    item.availability = ParseAvailability(Text(v, "availability", ctx, false), ctx);
    item.lastDay = Text(v, "lastDay", ctx, false);
    // The date and the availability must come together: a dated item without a valid day fails,
    // and so does a day on any other kind of item.
    if (item.availability == Availability::Dated && !IsDate(item.lastDay))
        ctx.Fail("a dated item needs \"lastDay\" as YYYY-MM-DD");
    if (item.availability != Availability::Dated && !item.lastDay.empty())
        ctx.Fail("\"lastDay\" is only for dated items");

    item.picture = Text(v, "picture", ctx, true);
    if (std::string tint = Text(v, "tint", ctx, false); !tint.empty()) {
        item.tint = ParseColor(tint);
        if (!item.tint) ctx.Fail("\"tint\" must be #RRGGBB or #RRGGBBAA, not \"" + tint + "\"");
    }
    item.overlay = Text(v, "overlay", ctx, false);
    item.badge = Text(v, "badge", ctx, false);
    item.roomPicture = Text(v, "roomPicture", ctx, false);
    if (auto it = v.FindMember("roomSize"); it != v.MemberEnd()) {
        // Zero is refused here although it is the field's default; an item of the usual size
        // leaves the field out.
        if (!it->value.IsNumber() || !(it->value.GetDouble() > 0))
            ctx.Fail("\"roomSize\" must be a positive number");
        item.roomSize = static_cast<float>(it->value.GetDouble());
    }
    return item;
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::optional<std::string> text = vt::ReadWholeFile(file);
    if (!text) throw std::runtime_error(file.string() + ": cannot be read");
    return *text;
}

}  // namespace

// Later layers cover earlier ones, so the push order is the drawing order. A bunny colour with an
// overlay and a badge gives seven layers: the picture, four bunny parts, the overlay and the
// badge.
std::vector<PictureLayer> CatalogueItem::Layers(bool inRoom) const {
    std::vector<PictureLayer> layers;
    // A room picture replaces the whole stack, so the tint, overlay and badge do not apply to it.
    if (inRoom && !roomPicture.empty()) {
        layers.push_back({roomPicture, std::nullopt, {0, 0, 1, 1}});
        return layers;
    }
    std::optional<vt::Color> fill = tint;
    // A plain colour is shown in the very fill the bunny wears, which lives with the bunny's looks.
    if (category == "buncolor" && !fill) {
        const bunny::BunColor& worn = bunny::BunColorFor(name);
        // An empty name is treated as no matching colour, and a patterned one is skipped as well;
        // in both cases the picture is drawn untinted.
        if (!worn.name.empty() && worn.pattern == bunny::PatternKind::None) fill = worn.fill;
    }
    layers.push_back({picture, fill, {0, 0, 1, 1}});
    if (category == "buncolor")
        for (const char* part : kBunnyLayers) layers.push_back({part, std::nullopt, {0, 0, 1, 1}});
    if (!overlay.empty()) layers.push_back({overlay, std::nullopt, {0, 0, 1, 1}});
    // On a box 100 units wide and high, the badge covers x from 60 to 100 and y from 0 to 40.
    if (!badge.empty()) layers.push_back({badge, std::nullopt, kBadgeArea});
    return layers;
}

const Catalogue& Catalogue::Get() {
    // The static is set by its initialiser on the first call. If loading throws, it stays unset
    // and the next call tries again.
    static const Catalogue catalogue = [] {
        auto file = vt::Platform::Current().assetFolder / "data/catalogue.json";
        return Load(ReadWhole(file), file.string());
    }();
    return catalogue;
}

Catalogue Catalogue::Load(const std::string& jsonText, std::string_view source) {
    rapidjson::Document doc;
    doc.Parse(jsonText.c_str(), jsonText.size());
    if (doc.HasParseError())
        throw std::runtime_error(std::string(source) + ": " +
                                 rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                                 std::to_string(doc.GetErrorOffset()));
    Context top(source, "top level");
    if (!doc.IsObject()) top.Fail("not an object");
    auto items = doc.FindMember("items");
    if (items == doc.MemberEnd() || !items->value.IsArray()) top.Fail("\"items\" must be a list");

    Catalogue c;
    c.items_.reserve(items->value.Size());
    for (auto& v : items->value.GetArray()) {
        // The item's future position, taken before it is appended; it serves both the error text
        // and the index.
        std::size_t index = c.items_.size();
        CatalogueItem item = ParseItem(v, index, source);
        // emplace leaves an existing key alone and reports false, which is how a repeated name is
        // found before the item is stored.
        if (!c.index_.emplace(item.name, index).second)
            Context(source, "items[" + std::to_string(index) + "] (\"" + item.name + "\")")
                .Fail("the name is used twice");
        c.items_.push_back(std::move(item));
    }

    if (auto behind = doc.FindMember("drawnBehindBunny"); behind != doc.MemberEnd()) {
        Context ctx(source, "drawnBehindBunny");
        if (!behind->value.IsArray()) ctx.Fail("must be a list of item names");
        for (auto& n : behind->value.GetArray()) {
            if (!n.IsString()) ctx.Fail("must be a list of item names");
            std::string name = n.GetString();
            // The list is checked as it grows: the name must be a loaded item, and it must not be
            // among those already added, which would have it drawn behind the bunny twice.
            if (!c.Find(name)) ctx.Fail("\"" + name + "\" is not in the catalogue");
            if (c.DrawnBehindBunny(name)) ctx.Fail("\"" + name + "\" is listed twice");
            c.behindBunny_.push_back(std::move(name));
        }
    }
    if (auto scales = doc.FindMember("initialScales"); scales != doc.MemberEnd()) {
        if (!scales->value.IsObject()) Context(source, "initialScales").Fail("must map item names to [x, y]");
        for (auto& m : scales->value.GetObject()) {
            std::string name = m.name.GetString();
            Context ctx(source, "initialScales (\"" + name + "\")");
            // A scale for an unknown item stops the load, so renaming an item means renaming its
            // key here too.
            if (!c.Find(name)) ctx.Fail("not in the catalogue");
            const Value& xy = m.value;
            if (!xy.IsArray() || xy.Size() != 2 || !xy[0].IsNumber() || !xy[1].IsNumber() ||
                !(xy[0].GetDouble() > 0) || !(xy[1].GetDouble() > 0))
                ctx.Fail("must be [x, y] with positive numbers");
            c.initialScales_[name] = {static_cast<float>(xy[0].GetDouble()),
                                      static_cast<float>(xy[1].GetDouble())};
        }
    }
    return c;
}

// Returns null for an unknown name. The pointer refers into the catalogue's own list and is valid
// only as long as that catalogue lives.
const CatalogueItem* Catalogue::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &items_[it->second];
}

// An unknown category gives an empty list, not an error. The pointers have the same lifetime as
// those from Find.
std::vector<const CatalogueItem*> Catalogue::InCategory(std::string_view category) const {
    std::vector<const CatalogueItem*> out;
    for (auto& item : items_)
        if (item.category == category) out.push_back(&item);
    return out;
}

std::vector<const CatalogueItem*> Catalogue::InTab(std::string_view tab) const {
    std::vector<const CatalogueItem*> out;
    for (auto& item : items_)
        if (item.tab == tab) out.push_back(&item);
    return out;
}

bool Catalogue::DrawnBehindBunny(std::string_view name) const {
    return std::find(behindBunny_.begin(), behindBunny_.end(), name) != behindBunny_.end();
}

// nullopt means no scale was listed; applying the default is left to the caller.
std::optional<vt::Vec2> Catalogue::InitialScale(std::string_view name) const {
    auto it = initialScales_.find(name);
    if (it == initialScales_.end()) return std::nullopt;
    return it->second;
}

}  // namespace vantorel
