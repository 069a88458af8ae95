#pragma once

#include "core/display/Sprite.hpp"
#include "core/gamegrid/GameGridPiece.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace modules::match3 {

class Match3Square;

// The piece of the match-3 board: what matching needs (match type, bomb effect, lock, the matched and
// cascade flags, the points it earned per direction), the token that takes its square when it is
// destroyed, and up to five picture layers shown over its square as its stage siblings: background,
// image, payload, lock and overlay, in that order after the token. The engine's token has no kinds;
// a subclass adds them with its image.
//
// Make tokens with runtime::memory::create<T>() or take them from a pool.
class Match3Token : public core::gamegrid::GameGridPiece {
public:
    using SpritePtr = core::display::SpritePtr;
    using TokenPtr = std::shared_ptr<Match3Token>;

    static constexpr std::string_view MOVEMENT_FALL = "fall";
    static constexpr std::string_view MOVEMENT_STRAIGHT = "straight";
    static constexpr std::string_view MOVEMENT_SWAP = "swap";
    static constexpr double SWAP_TIME = 0.2;

    static constexpr std::string_view MATCH_TYPE_SAME = "same";
    static constexpr std::string_view MATCH_TYPE_DEFAULT = MATCH_TYPE_SAME;
    static constexpr std::string_view MATCH_TYPE_ALL = "all";
    static constexpr std::string_view MATCH_TYPE_NONE = "none";

    static constexpr std::string_view MATCH_EFFECT_BOMB_CROSS = "bomb-c";
    static constexpr std::string_view MATCH_EFFECT_BOMB_HORIZONTAL = "bomb-h";
    static constexpr std::string_view MATCH_EFFECT_BOMB_VERTICAL = "bomb-v";
    static constexpr std::array<std::string_view, 3> MATCH_EFFECT_LIST{
        MATCH_EFFECT_BOMB_CROSS, MATCH_EFFECT_BOMB_HORIZONTAL, MATCH_EFFECT_BOMB_VERTICAL};

    static constexpr std::string_view BACKGROUNDS_FOLDER = "match3/tokens/backgrounds/";
    static constexpr std::string_view PAYLOADS_FOLDER = "match3/tokens/payloads/";
    static constexpr std::string_view OVERLAYS_FOLDER = "match3/tokens/overlays/";
    static constexpr std::string_view LOCK_OVERLAY_PREFIX = "match3/tokens/overlays/lock-";
    // The payload layer's share of the token's width and height.
    static constexpr double PAYLOAD_SCALE = 0.75;

    // Back to a fresh token: the piece's reset, no tint, visible, the replacement released, every
    // layer but the image removed, and the fields as after construction.
    void reset() override;
    // Removes the image layer too, then the piece's shutdown.
    void shutdown() override;

    // The token's cell as a square, or null.
    std::shared_ptr<Match3Square> square() const;

    const std::string& matchType() const { return _matchType; }
    void setMatchType(std::string matchType) { _matchType = std::move(matchType); }
    // Shown on the payload layer ("match3/tokens/payloads/" + effect); none for an ordinary token.
    const std::optional<std::string>& matchEffect() const { return _matchEffect; }
    void setMatchEffect(std::optional<std::string> effect);
    // The name of a carried object, shown on the payload layer; none or "" for none. Whichever of the
    // effect and the payload was set last decides what that layer shows.
    const std::optional<std::string>& payload() const { return _payload; }
    void setPayload(std::optional<std::string> payload);
    // Hands the payload layer over (visible, off the stage) and forgets the payload; null when there
    // is none.
    SpritePtr detachPayload();

    // A count above 0 locks the token, shown as "match3/tokens/overlays/lock-" + count; reaching 0
    // from above sends "tokenUnlocked". -1 and 0 are both unlocked.
    void setLockCount(int count);
    int lockCount() const { return _lockCount; }
    bool locked() const { return _lockCount > 0; }

    bool matched() const { return _matched; }
    // A token that can match becomes matched, deselected (when selected) and sends "tokenMatched";
    // a locked one loses one lock instead. A matched token stays matched until reset.
    virtual void setMatched(bool matched);
    // Whether the play frame may destroy the token now; the engine's token once it is matched.
    virtual bool readyToDestroy() const { return _matched; }
    // Removes the token from its grid and releases it.
    void destroy();

    // The token that takes this one's square when it is destroyed; setting one releases the one
    // held before.
    const TokenPtr& replaceToken() const { return _replaceToken; }
    void setReplaceToken(TokenPtr token);
    // The replacement, handed over to the caller.
    TokenPtr takeReplaceToken();

    // "match3/tokens/backgrounds/" + name under the image; none or "" removes it.
    void setBackgroundImageName(const std::optional<std::string>& name);
    // "match3/tokens/overlays/" + name over everything; none or "" removes it (a replaced overlay is
    // released, so subclasses may hand out pooled overlays).
    virtual void setOverlayImageName(const std::optional<std::string>& name);

    // Not matched and not moving.
    bool canSelect() override;
    virtual bool canMatch();
    // Whether other may continue this token's streak: "all" matches any token, "none" and the rest
    // nothing; a subclass defines "same".
    virtual bool isMatch(const Match3Token& other) const;

    // Both sides rounded down to a multiple of 8 (72 for 75).
    void resize(double width, double height) override;
    void setVisible(bool visible) override;
    // Reaches the replacement, every layer and the token.
    void setTint(double r = 1, double g = 1, double b = 1, double a = 1) override;
    // Then enters the token's movements: "fall", "straight" and "swap".
    void setGrid(const std::shared_ptr<core::gamegrid::GameGrid>& grid) override;

    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    void resizeChildren() override;
    void repositionChildren() override;
    void offsetPositionChildren(double dx, double dy) override;

    // Points earned in the current matching pass: horizontal, vertical, up and down diagonal streaks,
    // and special moves or bombs. Above 0 also marks the direction as counted.
    double scoreH = 0;
    double scoreV = 0;
    double scoreDU = 0;
    double scoreDD = 0;
    double scoreSM = 0;
    // Cleared for the tokens of a streak that holds a swapped token.
    bool cascade = true;
    bool suppressFloater = false;

    const SpritePtr& backgroundLayer() const { return _background; }
    const SpritePtr& imageLayer() const { return _image; }
    const SpritePtr& payloadLayer() const { return _payloadLayer; }
    const SpritePtr& lockLayer() const { return _lock; }
    const SpritePtr& overlayLayer() const { return _overlay; }

protected:
    friend class runtime::memory::Construction;

    Match3Token() = default;
    // The piece's construction, then the signals "tokenUnlocked" and "tokenMatched".
    void initialize() override;

    // The layer setters: the layer replaced or cleared is shut down (the overlay released).
    virtual void setBackgroundImage(SpritePtr layer);
    virtual void setImage(SpritePtr layer);
    virtual void setPayloadImage(SpritePtr layer);
    virtual void setLockImage(SpritePtr layer);
    virtual void setOverlayImage(SpritePtr layer);

    // Puts every present layer right after the token, in layer order.
    virtual void addChildrenToStage();
    // Lays the token out again at its size.
    virtual void layoutChildren();

    // A shared picture layer in mode "fit".
    static SpritePtr newLayer(const std::string& imageName);

    // Sends the signal with a pooled record of the token's board, square and itself.
    void dispatchMatch3Event(std::string_view type);

private:
    void replaceLayer(SpritePtr& slot, SpritePtr layer, bool releaseOld);
    template <class Visit>
    void forEachLayer(Visit&& visit) const;
    void clearLayers();

    std::string _matchType{MATCH_TYPE_DEFAULT};
    std::optional<std::string> _matchEffect;
    std::optional<std::string> _payload;
    int _lockCount = -1;
    bool _matched = false;
    TokenPtr _replaceToken;
    SpritePtr _background;
    SpritePtr _image;
    SpritePtr _payloadLayer;
    SpritePtr _lock;
    SpritePtr _overlay;
};

using Match3TokenPtr = std::shared_ptr<Match3Token>;

} // namespace modules::match3
