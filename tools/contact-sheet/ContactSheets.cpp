/*
 * Draws a game's SVG pictures onto labelled PNG sheets, grouped by use, so that they can be looked
 * over side by side. The sheet builders ask for pictures by manifest name through picture(), which
 * resolves aliases, loads each file once and notes load failures. Cells hold drawing functions
 * with plain pointers into that cache, so the ContactSheets object has to outlive the drawing.
 * Each lookup also records the name as shown, and interface() uses that record to add whatever is
 * left over; writeAll() therefore builds it last.
 */
#include "ContactSheets.hpp"

#include <algorithm>
#include <cairo.h>

namespace contactsheet {

namespace {

// Names without their folder; tokens() puts "match3/tokens/" in front. The seven of them make a
// strip 280 wide at 40 px and 560 at 80 px.
const std::vector<std::string> FILL_TOKENS = {"meat",      "fire-hydrant", "dog-collar", "tennis-ball",
                                              "paw-print", "leash",        "dog-brush"};
// Each name is a folder under "match3/tiles/" in which tokens() looks for base-a and base-b. This
// list is fixed, so a new set has to be added here to get its own strips.
const std::vector<std::string> TILE_SETS = {"match",   "endless", "chase", "follow", "collect",
                                            "extract", "fight",   "hunt",  "dig"};
constexpr double SHEET_WIDTH = 2000;

std::vector<std::string> prefixed(const std::string& prefix, const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (const std::string& k : keys) {
        out.push_back(prefix + k);
    }
    return out;
}

// "gui/loading/snoutwick" gives "snoutwick"; a name without a slash comes back whole.
std::string lastPart(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

ContactSheets::ContactSheets(ImageManifest manifest, std::filesystem::path imagesDir)
    : _manifest(std::move(manifest))
    , _imagesDir(std::move(imagesDir)) {}

// Returns the picture for a name or an alias of it, or null if it could not be loaded. The pointer
// belongs to the cache; since the map holds each picture by unique_ptr, it stays valid as more are
// added.
const SvgPicture* ContactSheets::picture(const std::string& requested) {
    std::string name = requested;
    // An alias may lead to another alias. The limit of 16 hops ends the search if aliases form a
    // circle.
    for (int hops = 0; hops < 16; ++hops) {
        const auto alias = _manifest.aliases().find(name);
        if (alias == _manifest.aliases().end()) {
            break;
        }
        name = alias->second;
    }
    // Records the resolved name, not the requested one, because interface() compares it with the
    // manifest's entry names. It is done before loading, so a picture that fails to load counts as
    // shown too.
    _shown.insert(name);
    auto found = _pictures.find(name);
    if (found == _pictures.end()) {
        auto loaded = std::make_unique<SvgPicture>(_imagesDir / (name + ".svg"));
        if (!loaded->valid()) {
            _problems.push_back(name + ": " + loaded->error());
        }
        // A failed picture is cached as well, so its problem is listed once, however many cells
        // ask for it.
        found = _pictures.emplace(name, std::move(loaded)).first;
    }
    return found->second->valid() ? found->second.get() : nullptr;
}

// The cell and its label are placed even when the picture is missing, so the gap is visible on the
// sheet and the cells around it keep their order.
void ContactSheets::pictureCell(SheetCanvas& sheet, const std::string& name, double w, double h,
                                bool mirrored) {
    const SvgPicture* pic = picture(name);
    sheet.cell(w, h, name, [pic, w, h, mirrored](cairo_t* cr, double x, double y) {
        if (pic != nullptr) {
            pic->drawFit(cr, x, y, w, h, mirrored);
        }
    });
}

// Takes the width from the picture's proportions: 200 by 100 units at a height of 90 gives 180.
// The minimum of 24 keeps a very narrow picture from getting a sliver of a cell, and a missing
// picture gets a square. pictureCell() looks the name up again, which then comes from the cache.
void ContactSheets::naturalCell(SheetCanvas& sheet, const std::string& name, double h) {
    const SvgPicture* pic = picture(name);
    const double w = pic != nullptr ? std::max(24.0, h * pic->width() / pic->height()) : h;
    pictureCell(sheet, name, w, h);
}

// Draws a row of tokens as one cell, each token in a square of the given size. From bottom to top
// a square holds tile, background, token, payload and overlay, and an empty name leaves its layer
// out. The order matters, since each layer covers the ones before it.
void ContactSheets::tokenStrip(SheetCanvas& sheet, const std::vector<std::string>& tokenNames,
                               const std::string& tileA, const std::string& tileB, double size,
                               const std::string& background, const std::string& overlay,
                               const std::string& payload) {
    const SvgPicture* a = picture(tileA);
    const SvgPicture* b = picture(tileB);
    const SvgPicture* bg = background.empty() ? nullptr : picture(background);
    const SvgPicture* over = overlay.empty() ? nullptr : picture(overlay);
    const SvgPicture* pay = payload.empty() ? nullptr : picture(payload);
    std::vector<const SvgPicture*> pieces;
    for (const std::string& n : tokenNames) {
        // A missing token stays in the list as null, so its square still shows the tile and the
        // tokens after it keep their places.
        pieces.push_back(picture(n));
    }
    const double w = size * static_cast<double>(tokenNames.size());
    // The tile set's folder stands for the usual pair: "match3/tiles/match/base-a" at 40 px is
    // labelled "match3/tiles/match 40 px", followed by " + " and the last part of an overlay or
    // payload.
    std::string label = lastPart(tileA) == "base-a" ? tileA.substr(0, tileA.rfind('/')) : tileA;
    label += " " + std::to_string(static_cast<int>(size)) + " px";
    if (!overlay.empty()) {
        label += " + " + lastPart(overlay);
    }
    if (!payload.empty()) {
        label += " + " + lastPart(payload);
    }
    sheet.cell(
        w, size, label,
        [=](cairo_t* cr, double x, double y) {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const double cx = x + size * static_cast<double>(i);
                // Even places take tile A and odd ones tile B, so neighbours alternate as on a
                // board.
                const SvgPicture* tile = i % 2 == 0 ? a : b;
                if (tile != nullptr) {
                    tile->drawStretch(cr, cx, y, size, size);
                }
                if (bg != nullptr) {
                    bg->drawFit(cr, cx, y, size, size);
                }
                if (pieces[i] != nullptr) {
                    pieces[i]->drawFit(cr, cx, y, size, size);
                }
                // The engine draws a payload at three quarters of the token, in its lower left.
                if (pay != nullptr) {
                    // At 80 px the payload gets a 60 px box that starts 20 px down, so its lower
                    // edge meets the token's.
                    pay->drawFit(cr, cx, y + size * 0.25, size * 0.75, size * 0.75);
                }
                if (over != nullptr) {
                    over->drawFit(cr, cx, y, size, size);
                }
            }
        },
        false);
}

SheetCanvas ContactSheets::tokens() {
    SheetCanvas sheet("Tokens and overlays on their tiles (40 and 80 px)", SHEET_WIDTH);
    const std::vector<std::string> fill = prefixed("match3/tokens/", FILL_TOKENS);
    sheet.heading("Fill tokens on every mode's tiles");
    for (const std::string& set : TILE_SETS) {
        const std::string tiles = "match3/tiles/" + set + "/";
        tokenStrip(sheet, fill, tiles + "base-a", tiles + "base-b", 40);
        tokenStrip(sheet, fill, tiles + "base-a", tiles + "base-b", 80);
        sheet.newRow();
    }
    sheet.heading("Overlays over every token");
    // The overlays come from the manifest, so a new picture in that folder appears here without a
    // change to the code.
    for (const std::string& overlay : _manifest.namesUnder("match3/tokens/overlays/")) {
        tokenStrip(sheet, fill, "match3/tiles/match/base-a", "match3/tiles/match/base-b", 40, {}, overlay);
        tokenStrip(sheet, fill, "match3/tiles/match/base-a", "match3/tiles/match/base-b", 80, {}, overlay);
        sheet.newRow();
    }
    sheet.heading("Payloads over every token (bombs, then the collectable objects)");
    // A copy of the bomb names, extended with the collectables so that one loop draws both.
    std::vector<std::string> payloads = _manifest.namesUnder("match3/tokens/payloads/");
    for (const std::string& item : _manifest.namesUnder("match3/tokens/collect/")) {
        payloads.push_back(item);
    }
    for (const std::string& payload : payloads) {
        tokenStrip(sheet, fill, "match3/tiles/collect/base-a", "match3/tiles/collect/base-b", 40, {}, {},
                   payload);
        tokenStrip(sheet, fill, "match3/tiles/collect/base-a", "match3/tiles/collect/base-b", 80, {}, {},
                   payload);
        sheet.newRow();
    }
    sheet.heading("Character tokens");
    const std::vector<std::string> heads = _manifest.namesUnder("match3/tokens/actors/");
    tokenStrip(sheet, heads, "match3/tiles/endless/base-a", "match3/tiles/endless/base-b", 40);
    sheet.newRow();
    tokenStrip(sheet, heads, "match3/tiles/endless/base-a", "match3/tiles/endless/base-b", 80);
    sheet.heading("Diggers on their background, dig tiles");
    tokenStrip(sheet, _manifest.namesUnder("match3/tokens/dig/"), "match3/tiles/dig/base-a",
               "match3/tiles/dig/base-b", 40, "match3/tokens/backgrounds/digger");
    tokenStrip(sheet, _manifest.namesUnder("match3/tokens/dig/"), "match3/tiles/dig/base-a",
               "match3/tiles/dig/base-b", 80, "match3/tokens/backgrounds/digger");
    for (const std::string& t : _manifest.namesUnder("match3/tiles/dig/")) {
        pictureCell(sheet, t, 80, 80);
    }
    sheet.heading("Clues on their background");
    std::vector<std::string> clues = _manifest.namesUnder("match3/tokens/search/");
    clues.push_back("match3/tokens/search/junior");
    tokenStrip(sheet, clues, "match3/tiles/extract/base-a", "match3/tiles/extract/base-b", 40,
               "match3/tokens/backgrounds/search-object");
    sheet.newRow();
    tokenStrip(sheet, clues, "match3/tiles/extract/base-a", "match3/tiles/extract/base-b", 80,
               "match3/tokens/backgrounds/search-object");
    sheet.heading("Hunt and reveal tiles, token backgrounds");
    for (const std::string& t : _manifest.namesUnder("match3/tiles/hunt/")) {
        pictureCell(sheet, t, 80, 80);
    }
    for (const std::string& t : _manifest.namesUnder("match3/tiles/reveal/")) {
        pictureCell(sheet, t, 80, 80);
    }
    for (const std::string& t : _manifest.namesUnder("match3/tokens/backgrounds/")) {
        pictureCell(sheet, t, 80, 80);
    }
    return sheet;
}

// Groups the mood pictures by character and draws them at a common scale, then goes through the
// manifest a second time for the win and lose pictures, which are sized by height instead.
SheetCanvas ContactSheets::cast() {
    SheetCanvas sheet("The cast: every mood side by side, all at one scale", SHEET_WIDTH);
    // Mood pictures are authored at their element's share of a 1000-unit-high scene, so one scale
    // shows the characters as large as they stand on the stage.
    constexpr double scale = 0.36;
    // A std::map, so the characters come out sorted by name, while each one's moods keep the
    // manifest's order.
    std::map<std::string, std::vector<std::string>> moods;
    for (const auto& e : _manifest.entries()) {
        if (e.name.rfind("actors/", 0) != 0) {
            continue;
        }
        // Cuts off "actors/", which is seven characters long. "actors/rex/happy" gives the
        // character "rex" and the mood "happy". Without a second slash, both parts become the
        // whole rest, because npos + 1 wraps to 0.
        const std::string rest = e.name.substr(7);
        const auto slash = rest.find('/');
        const std::string who = rest.substr(0, slash);
        const std::string mood = rest.substr(slash + 1);
        // A character with no other pictures than these two gets no group and no heading here,
        // only its place in the results section.
        if (mood != "win" && mood != "lose") {
            moods[who].push_back(e.name);
        }
    }
    for (const auto& [who, names] : moods) {
        sheet.heading(who);
        for (const std::string& n : names) {
            const SvgPicture* pic = picture(n);
            // The size of the cell comes from the picture, so without one there is nothing to lay
            // out; picture() has already noted the problem.
            if (pic == nullptr) {
                continue;
            }
            pictureCell(sheet, n, pic->width() * scale, pic->height() * scale);
        }
    }
    sheet.heading("Results screen: win and lose");
    for (const auto& e : _manifest.entries()) {
        const std::string& n = e.name;
        if (n.rfind("actors/", 0) == 0 && (lastPart(n) == "win" || lastPart(n) == "lose")) {
            naturalCell(sheet, n, 220);
        }
    }
    return sheet;
}

SheetCanvas ContactSheets::places() {
    SheetCanvas sheet("Places and full-screen pictures", SHEET_WIDTH);
    sheet.heading("Backdrops (authored frame)");
    for (const std::string& n : _manifest.namesUnder("backdrops/")) {
        pictureCell(sheet, n, 480, 300);
    }
    sheet.heading("Sky, menu background, help book, board pictures");
    pictureCell(sheet, "match3/backdrops/sky", 480, 300);
    pictureCell(sheet, "gui/mainmenu/bg", 480, 300);
    pictureCell(sheet, "match3/help/book", 480, 300);
    sheet.newRow();
    for (const std::string& n : _manifest.namesUnder("match3/backgrounds/")) {
        pictureCell(sheet, n, 256, 256);
    }
    return sheet;
}

SheetCanvas ContactSheets::level() {
    SheetCanvas sheet("Level furniture: bars, marks, trick bar", SHEET_WIDTH);
    const double barW = 640;
    const double barH = 100;
    // Composes a progress bar from background, marks and foreground, in that order, so the
    // foreground covers the marks. The inner function copies the pictures because the locals of
    // this one end when it returns.
    const auto bar = [&](const std::string& bg, const std::string& fg, std::vector<std::string> marks,
                         const std::string& label) {
        const SvgPicture* b = picture(bg);
        const SvgPicture* f = picture(fg);
        std::vector<const SvgPicture*> m;
        for (const std::string& n : marks) {
            m.push_back(picture(n));
        }
        sheet.cell(barW, barH, label, [=](cairo_t* cr, double x, double y) {
            if (b != nullptr) {
                b->drawFit(cr, x, y, barW, barH);
            }
            for (std::size_t i = 0; i < m.size(); ++i) {
                if (m[i] == nullptr) {
                    continue;
                }
                const double w = barH * m[i]->width() / m[i]->height();
                // Spreads the marks so that the first touches the left end and the last the right.
                // Three marks 100 wide on the 640 bar start at 0, 270 and 540. A single mark goes
                // to 0.45, which is 243, as dividing by size - 1 would be 0 / 0.
                const double t =
                    m.size() == 1 ? 0.45 : static_cast<double>(i) / static_cast<double>(m.size() - 1);
                m[i]->drawFit(cr, x + (barW - w) * t, y, w, barH);
            }
            if (f != nullptr) {
                f->drawFit(cr, x, y, barW, barH);
            }
        });
    };
    sheet.heading("Progress bars with their marks");
    const std::string p = "match3/progressbar/";
    bar(p + "grass-bg", p + "grass-goal-fg", _manifest.namesUnder(p + "actors/run/"),
        "grass-bg + run + goal");
    bar(p + "grass-bg", p + "grass-fg", {p + "actors/run/zevuv", p + "actors/run/slim"},
        "grass-bg + grass-fg");
    sheet.newRow();
    bar(p + "grass-bg", p + "grass-goal-fg", _manifest.namesUnder(p + "actors/sniff/"), "sniff");
    bar(p + "tunnel-bg", p + "tunnel-fg", _manifest.namesUnder(p + "actors/dig/"), "tunnel + dig");
    sheet.newRow();
    for (const std::string& n : _manifest.namesUnder(p)) {
        pictureCell(sheet, n, 320, 50);
    }
    pictureCell(sheet, "match3/statusbar/bg", 320, 50);
    sheet.heading("Tug of war: rival, rope, mirrored protagonist");
    const SvgPicture* rope = picture(p + "actors/tug/rope");
    for (const std::string& rival : _manifest.namesUnder(p + "actors/tug/")) {
        // The rope lies in the same folder as the fighters but is no rival.
        if (lastPart(rival) == "rope") {
            continue;
        }
        const SvgPicture* r = picture(rival);
        const SvgPicture* hero = picture(p + "actors/tug/zevuv");
        // All three widths are needed for the layout, so the whole cell is left out if one picture
        // is missing.
        if (r == nullptr || rope == nullptr || hero == nullptr) {
            continue;
        }
        // The bar's own arithmetic: both fighters overlap the rope by a tenth of its width.
        const double a = barH * r->width() / r->height();
        const double w = barH * rope->width() / rope->height();
        const double pw = barH * hero->width() / hero->height();
        const double v = static_cast<int>(0.1 * w);
        sheet.cell(a + w + pw - 2 * v, barH, lastPart(rival) + " vs zevuv",
                   [=](cairo_t* cr, double x, double y) {
                       // The rope goes first, so that both fighters stand in front of its ends.
                       rope->drawFit(cr, x + a - v, y, w, barH);
                       r->drawFit(cr, x, y, a, barH);
                       hero->drawFit(cr, x + a + w - 2 * v, y, pw, barH, true);
                   });
    }
    sheet.heading("Marks, each at bar height");
    for (const char* set : {"run/", "sniff/", "dig/", "tug/"}) {
        for (const std::string& n : _manifest.namesUnder(p + "actors/" + std::string(set))) {
            naturalCell(sheet, n, 100);
        }
    }
    naturalCell(sheet, p + "actors/zzz", 50);
    sheet.heading("Trick bar");
    const std::string t = "match3/trickbar/";
    naturalCell(sheet, t + "bg", 110);
    naturalCell(sheet, t + "bg-moves", 110);
    sheet.newRow();
    for (const std::string& n : _manifest.namesUnder(t)) {
        // Leaves out names that begin with "bg", as the two backgrounds are drawn above at their
        // own height.
        if (lastPart(n).rfind("bg", 0) != 0) {
            naturalCell(sheet, n, 90);
        }
    }
    naturalCell(sheet, t + "cancel", 90);
    naturalCell(sheet, "gui/buttons/highlight-rounded", 90);
    sheet.heading("Level icons");
    for (const std::string& n : _manifest.namesUnder("match3/icons/")) {
        pictureCell(sheet, n, 90, 90);
    }
    for (const std::string& n : _manifest.namesUnder("match3/icons/modes/")) {
        pictureCell(sheet, n, 90, 90);
    }
    return sheet;
}

SheetCanvas ContactSheets::interface() {
    SheetCanvas sheet("Interface: menus, buttons, panels, symbols", SHEET_WIDTH);
    sheet.heading("Title and loading");
    naturalCell(sheet, "logos/title", 240);
    naturalCell(sheet, "gui/loading/snoutwick", 240);
    naturalCell(sheet, "gui/mainmenu/title", 300);
    naturalCell(sheet, "gui/mainmenu/dog-group", 240);
    sheet.heading("Main menu");
    for (const std::string& n : _manifest.namesUnder("gui/mainmenu/")) {
        // The first two are drawn larger above, and the background is on the places sheet.
        if (n != "gui/mainmenu/title" && n != "gui/mainmenu/dog-group" && n != "gui/mainmenu/bg") {
            naturalCell(sheet, n, lastPart(n) == "ad-bar" ? 60 : 100);
        }
    }
    for (const char* folder :
         {"gui/buttons/", "gui/cutscene/", "symbolic/", "gui/chaptermenu/", "gui/results/", "etc/"}) {
        sheet.heading(folder);
        for (const std::string& n : _manifest.namesUnder(folder)) {
            // Cutscene pictures with a hyphen in the last part of their name get 140 px, the rest
            // 100. The comparison goes through std::string because folder is a plain char pointer,
            // and comparing two of those would compare addresses.
            naturalCell(sheet, n,
                        folder == std::string("gui/cutscene/") && lastPart(n).find('-') != std::string::npos
                            ? 140
                            : 100);
        }
    }
    sheet.heading("Everything not shown on another sheet");
    for (const auto& e : _manifest.entries()) {
        // Skips what any earlier lookup on this object resolved to, including those from the
        // sections above. naturalCell() adds to _shown while the loop runs, but the entries it
        // walks through stay unchanged.
        if (_shown.count(e.name) == 0) {
            naturalCell(sheet, e.name, 100);
        }
    }
    return sheet;
}

// Creates the folder if needed and returns the paths that were written, in order. A sheet that
// cannot be written is noted as a problem and the others are still tried, so a caller has to
// compare the result or look at the problems to learn of a failure.
std::vector<std::filesystem::path> ContactSheets::writeAll(const std::filesystem::path& outDir) {
    std::filesystem::create_directories(outDir);
    std::vector<std::filesystem::path> written;
    const auto write = [&](const SheetCanvas& sheet, const std::string& file) {
        const auto path = outDir / file;
        if (sheet.writePng(path)) {
            written.push_back(path);
        } else {
            _problems.push_back("cannot write " + path.string());
        }
    };
    write(tokens(), "tokens.png");
    write(cast(), "cast.png");
    write(places(), "places.png");
    write(level(), "level.png");
    // Last, so that its catch-all section sees what the other sheets showed.
    write(interface(), "interface.png");
    return written;
}

} // namespace contactsheet
