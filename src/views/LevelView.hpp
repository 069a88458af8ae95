#pragma once

#include "core/display/NativeSprite.hpp"
#include "core/display/Sprite.hpp"
#include "core/gui/Menu.hpp"
#include "views/LevelFigures.hpp"
#include "views/LevelResults.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace games {
class HFMatch3Game;
} // namespace games

namespace story {
class ChapterDef;
} // namespace story

namespace views {

// The screen of one chapter's level. It plays one game at a time, forwards frames and keys to it,
// answers the game's "win", "lose" and "requestBack", records a win on the chapter, and lays the
// pause panel and the results panel over the game on a dim backdrop with the bottom bar at the foot.
// A chapter without a level counts as won at once and shows its rewards over the chapter-select scene.
//
// It sends "cancel" when the player goes home and "complete" when the player continues after a win;
// its owner then shuts it down. Its parts lie in the stage list before its end marker, each part set
// later above the ones before: the game, the backdrop, then the bar and the panel.
//
// Make it with runtime::memory::create<LevelView>(chapter); the first game starts when the view
// reaches the stage.
class LevelView : public core::display::Sprite {
public:
    using Game = games::HFMatch3Game;
    using GamePtr = std::shared_ptr<Game>;

    static constexpr std::string_view SAVE_PATH = "LevelView";
    static constexpr std::string_view SAVE_KEY_LEVEL_VIEW_COUNT = "LevelViewCount";
    static constexpr std::string_view SAVE_KEY_GAME_OBJECT_COUNT = "GameObjectCount";

    static constexpr std::string_view ANALYTICS_CONTEXT = "level";
    static constexpr std::string_view MUTE_CAUSE_SETTINGS = "LevelResults.Settings";
    static constexpr std::string_view PAUSE_CAUSE_SETTINGS = "LevelView.gameSettings";
    static constexpr std::uint32_t DIM_COLOR = 0x1F2133;
    static constexpr double DIM_ALPHA = 0.95;
    // The bottom bar's share of the view's height.
    static constexpr double BOTTOM_BAR_HEIGHT = 0.1125;
    static constexpr std::string_view CHAPTER_SELECT_BACKDROP = "gui/chapter-select";

    // The game, the results panel, the pause panel (lifting its mute and pause), the bottom bar and
    // the backdrop, then the end marker and the base.
    void shutdown() override;

    static std::string savePath() { return std::string(SAVE_PATH); }
    static void resetSaveData();
    // Raises the saved count by one, flushes and answers the new count.
    static int incLevelViewCount();
    static int incGameObjectCount();
    static int levelViewCount();

    // The end marker after the view, the deactivation listener, then the first game (or the win of a
    // chapter without a level).
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // The backdrop, the bar, the results panel, the pause panel and the game, each when present.
    void enterFrameHandler(Event* event = nullptr) override;
    // The pause panel, else the results panel, else the game, else the base.
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;
    // The game, the backdrop and the panels take the whole box; the bar its preferred size within the
    // width and a share of the height, centred on the bottom edge. A box without area lays out nothing.
    void resizeChildren() override;
    void repositionChildren() override;

    const std::shared_ptr<story::ChapterDef>& chapterDef() const { return _chapterDef; }
    const GamePtr& gameObject() const { return _gameObject; }
    const LevelResultsPtr& gameResults() const { return _gameResults; }
    const LevelResultsPtr& gameSettings() const { return _gameSettings; }
    const core::display::SpritePtr& backdrop() const { return _bkgd; }
    const std::shared_ptr<core::gui::Menu>& bottomBar() const { return _bottomBar; }
    int tryCount() const { return _tryCount; }

protected:
    friend class runtime::memory::Construction;

    explicit LevelView(std::shared_ptr<story::ChapterDef> chapterDef);
    void initialize() override;

    // The game of the level for this try; a test may put its own in.
    virtual GamePtr newGame(const std::string& levelId, int tryCount);
    virtual core::display::SpritePtr newChapterSelectBackdrop();
    // What the panels show of the game, copied so that they never read it.
    virtual LevelFigures figuresOf(const Game& game) const;
    virtual std::string analyticsLevelName(const Game& game) const;
    virtual std::string analyticsModeName(const Game& game) const;

    virtual void game_winHandler(Event& event);
    virtual void game_loseHandler(Event& event);
    virtual void game_requestBackHandler(Event& event);
    virtual void game_abortHandler(Event& event);
    virtual void results_homeHandler(Event& event);
    virtual void results_replayHandler(Event& event);
    virtual void results_continueHandler(Event& event);
    virtual void settings_homeHandler(Event& event);
    virtual void settings_replayHandler(Event& event);
    virtual void settings_continueHandler(Event& event);
    virtual void bottomBar_optionSelectHandler(Event& event);
    virtual void stage_deactivateHandler(Event& event);

private:
    void maybeCreateGameObject();
    void createGameObject();
    void createGameResults();
    void createGameSettings();
    // The chapter cleared, the higher score kept and the next chapter unlocked; once per game.
    void recordWin();
    // Ends the running game with "abort" without the view hearing its own abort.
    void abortGame();

    void setGameObject(GamePtr game);
    void setGameResults(LevelResultsPtr panel);
    void setGameSettings(LevelResultsPtr panel);
    void setBackdrop(core::display::SpritePtr backdrop);
    void setBottomBar(std::shared_ptr<core::gui::Menu> bar);
    void newDimBackdrop();
    void ensureBottomBar();
    void insertPart(const core::display::SpritePtr& part);
    void layOutAgain();
    bool canLayOut() const;

    void sendEvent(std::string_view type);
    void logLevelEvent(std::string_view name, std::string_view status) const;
    void aggregateTryCount(std::string_view name) const;
    std::string gameStatus() const;

    std::shared_ptr<story::ChapterDef> _chapterDef;
    GamePtr _gameObject;
    LevelResultsPtr _gameResults;
    LevelResultsPtr _gameSettings;
    core::display::SpritePtr _bkgd;
    std::shared_ptr<core::gui::Menu> _bottomBar;
    std::shared_ptr<core::display::NativeSprite> _endChildren;
    std::weak_ptr<runtime::display::Stage> _listenedStage;
    int _tryCount = 0;
    // The try whose win is on the chapter (0 for none, -1 for a chapter without a level); a replay's
    // new game may win again.
    int _winRecordedTry = 0;
    bool _abortingGame = false;
    bool _shutDown = false;
};

using LevelViewPtr = std::shared_ptr<LevelView>;

} // namespace views
