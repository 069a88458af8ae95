/*
 * Keeps a board square's tile in step with its lock level, and its token's overlay in step with
 * selection. A lock change goes through the engine's rule, then the level in force picks a name
 * from the class-wide lists and the square's place picks the variant. Changing the lists repaints
 * nothing by itself; a square reads them at its next setLockLevel().
 */
#include "games/HFMatch3Square.hpp"

#include "core/display/Image.hpp"
#include "core/gamegrid/GameGridEvent.hpp"
#include "games/HFMatch3Board.hpp"
#include "games/HFMatch3Token.hpp"

namespace games {

namespace {

std::string& baseImageSlot() {
    static std::string name(HFMatch3Square::DEFAULT_BASE_IMAGE);
    return name;
}

std::vector<std::string>& lockImagesSlot() {
    static std::vector<std::string> names = HFMatch3Square::defaultLockImages();
    return names;
}

// The token an event names when it is the square's own.
HFMatch3Token* ownToken(const HFMatch3Square& square, const core::gamegrid::GameGridEvent* event) {
    if (event == nullptr || event->piece == nullptr || event->piece != square.piece()) {
        return nullptr;
    }
    return dynamic_cast<HFMatch3Token*>(event->piece.get());
}

} // namespace

const std::vector<std::string>& HFMatch3Square::defaultLockImages() {
    static const std::vector<std::string> names{"locklevel-0", "locklevel-1", "locklevel-2"};
    return names;
}

const std::string& HFMatch3Square::baseImage() {
    return baseImageSlot();
}

void HFMatch3Square::setBaseImage(std::string name) {
    baseImageSlot() = std::move(name);
}

const std::vector<std::string>& HFMatch3Square::lockImages() {
    return lockImagesSlot();
}

void HFMatch3Square::setLockImages(std::vector<std::string> names) {
    lockImagesSlot() = std::move(names);
}

HFMatch3Square::HFMatch3Square(const std::shared_ptr<HFMatch3Board>& board, int row, int col, int lockLevel)
    : Match3Square(board, row, col)
    , _startLockLevel(lockLevel) {}

void HFMatch3Square::initialize() {
    Match3Square::initialize();
    // Applied here and not in the constructor, because setLockLevel() takes a shared pointer to
    // the square, which does not exist until construction is over.
    setLockLevel(_startLockLevel);
}

std::string HFMatch3Square::lockImageName() const {
    const std::vector<std::string>& names = lockImages();
    const int level = lockLevel();
    // With the default names level 2 gives "locklevel-2", while 3 and -1 give the base image.
    return level >= 0 && static_cast<std::size_t>(level) < names.size()
               ? names[static_cast<std::size_t>(level)]
               : baseImage();
}

void HFMatch3Square::setLockLevel(int level) {
    // Holds the square alive to the end of the method, even if the base call leads to its last
    // other reference being dropped.
    const auto keep = sharedAs<HFMatch3Square>();
    Match3Square::setLockLevel(level);
    setImageName(lockImageName());
}

std::string HFMatch3Square::tileVariant(const std::string& name, int row, int col) {
    // The size test has to come first, since size() - 2 would wrap around on a shorter name.
    if (name.size() < 2 || name[name.size() - 2] != '-') {
        return name;
    }
    bool first = false;
    switch (name.back()) {
    case '*':
        // At row 1, column 2, "x-*" becomes "x-b" because the sum 3 is odd, "x-|" becomes "x-a"
        // and "x--" becomes "x-b".
        first = (row + col) % 2 == 0;
        break;
    case '|':
        first = col % 2 == 0;
        break;
    case '-':
        first = row % 2 == 0;
        break;
    default:
        // An ordinary name such as "locklevel-0" also has the dash but ends in no pattern sign, so
        // it stays whole.
        return name;
    }
    std::string variant = name;
    variant.back() = first ? 'a' : 'b';
    return variant;
}

void HFMatch3Square::setImageName(const std::string& name) {
    if (name == _imageName && image()) {
        return;
    }
    _imageName = name;
    setImage(runtime::memory::create<core::display::Image>(std::string(TILES_FOLDER) +
                                                               tileVariant(name, row(), col()),
                                                           core::display::Image::SCALE_MODE_FIT, true));
}

void HFMatch3Square::piece_selectHandler(core::gamegrid::GameGridEvent* event) {
    if (HFMatch3Token* token = ownToken(*this, event)) {
        token->setOverlayImageName(std::string(HFMatch3Token::OVERLAY_SELECTED));
    }
}

void HFMatch3Square::piece_deselectHandler(core::gamegrid::GameGridEvent* event) {
    // A token matched meanwhile shows "matched", which stays.
    HFMatch3Token* token = ownToken(*this, event);
    if (token != nullptr && token->overlayImageName() == HFMatch3Token::OVERLAY_SELECTED) {
        token->setOverlayImageName(std::nullopt);
    }
}

} // namespace games
