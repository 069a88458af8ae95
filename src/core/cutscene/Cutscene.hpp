#pragma once

#include "core/cutscene/CutsceneDef.hpp"
#include "core/cutscene/CutsceneElement.hpp"
#include "core/cutscene/CutsceneEvent.hpp"
#include "core/cutscene/CutsceneMark.hpp"
#include "core/cutscene/LoopingSounds.hpp"
#include "core/cutscene/MarkTable.hpp"
#include "core/display/NativeSprite.hpp"
#include "core/display/Sprite.hpp"
#include "runtime/time/TimeoutQueue.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::cutscene {

class CutsceneResource;

// Plays one registered scene: builds its stage fill, backdrops, actors and elements, runs its script a
// line at a time on every frame until something makes it wait, places everything in stage coordinates
// inside its box, and reports how the scene ended with FINISH, SKIP or ABORT, sent again on every frame
// until its owner shuts it down.
//
// The player is a flat composite: its only child is the stage fill, and its parts follow it in its
// parent's list in runs bounded by markers: the backdrops, the actors, each element layer in list order
// ("backdrop" and "gui" to begin with), then the skip control. Each player keeps its own display objects;
// players of one scene share only the parsed definition and where its actors last stood.
//
// Owners create it with runtime::memory::create<Cutscene>(name) once the scene's content has loaded, set
// variables, listen for the end events, insert it into the stage list, give it its box with resize and
// reposition, forward frames (and keys, if keys shall reach the scene) and shut it down when it ends.
// Subclasses add layers, marks, elements and commands (executeFromComponents) in their initialize().
class Cutscene : public display::Sprite {
public:
    static constexpr std::string_view MARK_DEFAULT = "default";
    static constexpr std::string_view LAYER_BACKDROP = "backdrop";
    static constexpr std::string_view LAYER_GUI = "gui";
    static constexpr std::string_view SKIP_CONTROL_IMAGE = "gui/cutscene/next";
    // The playback controls every scene has besides the skip control. Nothing makes them act, so they
    // are never put on the stage; "hide gui" and "show gui" set their visibility alone.
    static constexpr std::string_view PAUSE_CONTROL_IMAGE = "gui/cutscene/pause";
    static constexpr std::string_view RESUME_CONTROL_IMAGE = "gui/cutscene/resume";
    static constexpr std::string_view REWIND_CONTROL_IMAGE = "gui/cutscene/rewind";

    // Pause causes. Any cause holds the script; the last three end the scene.
    static constexpr std::string_view PAUSE_CLICK = "click";
    static constexpr std::string_view PAUSE_SCRIPT = "script";
    static constexpr std::string_view PAUSE_TIMER = "timer";
    static constexpr std::string_view PAUSE_ABORT = "abort";
    static constexpr std::string_view PAUSE_SKIP = "skip";
    static constexpr std::string_view PAUSE_FINISH = "finish";
    // Follows an actor's or element's key while a wait holds the script for its move.
    static constexpr std::string_view PAUSE_MOVE_SUFFIX = ".move";

    // A script that jumps back without ever waiting would hold the frame for good: a frame runs at most
    // this many lines and goes on with the next one on the next frame. Far above what any scene sets up
    // on one frame.
    static constexpr int MAX_LINES_PER_FRAME = 1000;

    using MarkerPtr = std::shared_ptr<display::NativeSprite>;

    struct ElementEntry {
        std::string key;
        CutsceneElementPtr element;
        runtime::signals::ListenerId moveListener = 0;
    };

    // The skip control, the markers, the fill, the actors, the elements, the backdrops, the script's
    // state, its loops and its timed wait go, then the base shutdown takes the player off the stage.
    // Music keeps playing: the track belongs to the application. Shut down from inside one of the
    // player's own dispatches, the parts are let go at the end of the frame.
    void shutdown() override;

    const std::string& sceneName() const { return _sceneName; }
    const CutsceneDef& definition() const { return *_definition; }
    const std::vector<std::string>& script() const { return _definition->script(); }

    // Variables for "var(" in script lines; "0" for a name never set.
    void setVar(const std::string& name, std::string value);
    std::string getVar(std::string_view name) const;

    // Puts the markers and parts into the parent's list directly after the player.
    void addedToStageHandler(Event* event = nullptr) override;
    // Runs lines while nothing holds the script, gives every element its frame, then sends the end
    // event: ABORT before SKIP before FINISH.
    void enterFrameHandler(Event* event = nullptr) override;
    // Back aborts; back, menu and search lose their default action.
    void stage_keyDownHandler(KeyboardEvent& event) override;
    // Space and Enter end a wait for the player; Escape, Backspace and Skip-backward abort.
    void stage_keyUpHandler(KeyboardEvent& event) override;

    // The fill and the backdrops take the whole box, actors and elements their preferred size within
    // their fractions of it, the skip control 5 % of its height.
    void resizeChildren() override;
    // Backdrops centred, actors and elements placed again at their current marks (a move in progress is
    // re-aimed and ends on time), the skip control in the bottom-left corner.
    void repositionChildren() override;

    // Index of the line last run; -1 before the first, the script's length once it ran past the end.
    int currentLine() const { return _currentLine; }
    // The line index of a cue; none when no line defines it.
    std::optional<int> cueLine(std::string_view name) const;
    // True once an end cause is set.
    bool hasEnded() const;

    const display::SpritePtr& stageFill() const { return _stageFill; }
    const display::SpritePtr& skipControl() const { return _skipControl; }
    // Pause, resume and rewind, in that order.
    const std::vector<display::SpritePtr>& playbackControls() const { return _playbackControls; }
    // The shown backdrop's key; none when no backdrop shows.
    const std::optional<std::string>& currentBackdrop() const { return _currentBackdrop; }
    display::SpritePtr backdropDisplayObject(std::string_view key) const;
    display::SpritePtr actorDisplayObject(std::string_view key) const;
    std::optional<CutsceneMark> actorMark(std::string_view key) const;
    CutsceneElementPtr element(std::string_view key) const;
    const std::vector<ElementEntry>& elements() const { return _elements; }
    const std::vector<MarkerPtr>& markers() const { return _allMarkers; }
    const LoopingSounds& loopingSounds() const { return _loopingSounds; }

protected:
    friend class runtime::memory::Construction;

    // A null name, or one that nothing registered, plays an empty scene that finishes on its first frame.
    explicit Cutscene(std::optional<std::string> name = std::nullopt);

    // The display base, the default marks, the markers, the layers "backdrop" and "gui", the skip
    // control, then the scene: stage fill, actors, elements, backdrops, script.
    void initialize() override;

    // Makes every end event that is sent.
    virtual std::unique_ptr<CutsceneEvent> newCutsceneEvent(std::string_view type);

    // A new element layer with its two markers, directly after (or before) the neighbour when that is a
    // layer, else last (or first). Layers are added before the player reaches the stage.
    void addLayer(const std::string& name, std::optional<std::string_view> neighbour = std::nullopt,
                  bool after = true);
    // The end (or start) marker of a layer. For a name that is no layer: the GUI run's start marker when
    // asking for the end, the backdrop run's end marker when asking for the start.
    const MarkerPtr& getLayerMarker(std::string_view name, bool end = true) const;
    std::vector<std::string> layerNames() const;

    // The view of a backdrop's or actor's record.
    virtual display::SpritePtr createDisplayObject(const PictureRecord& record);

    bool isActor(std::string_view key) const { return findActor(key) != nullptr; }
    bool isElement(std::string_view key) const { return findElement(key) != nullptr; }
    // Stores the element under the key (shutting down one stored there before) and follows its moves.
    // Elements added before the player reaches the stage are put on it with the others.
    void addElement(const std::string& key, CutsceneElementPtr element);
    void removeElement(std::string_view key);

    // The player's stage marks besides the scene's own; subclasses add theirs.
    MarkTable& defaultMarks() { return _defaultMarks; }
    const MarkTable& defaultMarks() const { return _defaultMarks; }

    // Receives a note for each line the player skips or finds odd; writes nothing.
    virtual void scriptTrace(std::string_view message);

    // Runs the next line, or finishes the scene past the last one.
    void advance();
    // Runs one line split into words; subclasses try their own commands first.
    virtual void executeFromComponents(const std::vector<std::string_view>& words);

    // --- The commands of the script language.
    virtual void executeSetBackdrop(std::string_view key);
    // "all" or no word: every control; "pause": pause and resume; "rewind": rewind; any other word: the
    // skip control.
    virtual void executeHideGui(std::string_view word);
    virtual void executeShowGui(std::string_view word);
    virtual void executeAbort();
    virtual void executeSkip();
    virtual void executeFinish();
    void executePause();
    void executeSetCaption(std::string_view key, std::string_view text);
    void executeSetState(std::string_view key, std::string_view state);
    void executeCue(std::string_view name);
    void executeGoto(std::string_view name);
    void executeShow(const std::vector<std::string_view>& words);
    void executeHide(const std::vector<std::string_view>& words);
    void executeMove(const std::vector<std::string_view>& words);
    void executeWait(const std::vector<std::string_view>& words);
    void executeWaitForTime(double seconds);
    void executePlay(const std::vector<std::string_view>& words);
    void executeStop(const std::vector<std::string_view>& words);
    void executeSort(const std::vector<std::string_view>& words);
    // The element last (toEnd, in front of its layer's others) or first in its layer's run. Needs the
    // player on the stage.
    void executeSortElementToLayerBounds(CutsceneElement& element, bool toEnd = true);
    // Places or moves an actor (looked up first) or an element as "move" does: at once without seconds or
    // with seconds that are no number or 0, else over the seconds, linearly unless a movement type is
    // named. False when the key is neither.
    bool executeMoveToMark(std::string_view key, std::string_view anchor, std::string_view mark,
                           std::string_view seconds = {}, std::string_view type = {});

    // --- Placement at marks.
    // A mark name for the stage (the scene's own marks, context null) or for an actor (its own marks).
    MarkDefinition getMarkDefinitionForContext(std::string_view name,
                                               const MarkTable* actorMarks = nullptr) const;
    MarkPoint getMarkPositionForDisplayObject(const MarkDefinition& definition,
                                              const display::Sprite& object) const;
    // Where the object's anchor lands on the stage mark, axis by axis; an axis that either side leaves
    // undetermined keeps the object's coordinate.
    Point getActorPositionForMark(std::string_view key, std::string_view anchor, std::string_view mark) const;
    Point getElementPositionForMark(const CutsceneElement& element, std::string_view anchor,
                                    std::string_view mark) const;
    // Places (no type, "snap" or 0 seconds) or moves the object so that its anchor lands on the mark, and
    // remembers [anchor, mark] as its current mark.
    void executeMoveActorToMark(std::string_view key, std::string_view anchor, std::string_view mark,
                                std::string_view type = {}, double seconds = NaN);
    void executeMoveElementToMark(CutsceneElement& element, std::string_view anchor, std::string_view mark,
                                  std::string_view type = {}, double seconds = NaN);

private:
    struct Layer {
        std::string name;
        MarkerPtr start;
        MarkerPtr end;
    };
    struct ActorEntry {
        std::string key;
        const ActorRecord* record;
        display::SpritePtr view;
        CutsceneMark mark;
        runtime::signals::ListenerId moveListener = 0;
    };
    struct BackdropEntry {
        std::string key;
        display::SpritePtr view;
    };
    // Counts the player's own dispatches on the stack (frame, keys, taps, the skip control, the timed
    // wait), so that a shutdown inside one lets go of the parts only at the end of the frame.
    class HandlingScope;

    void loadScene();
    void createStageFill();
    void createControls();
    void setControlsVisible(std::string_view word, bool visible);
    void stageFill_clickHandler(Event& event);
    void skipControl_clickHandler(Event& event);
    void part_moveCompleteHandler(std::string_view key);
    void dispatchEndEvent();
    void cancelTimedWait();
    void releasePart(display::SpritePtr part);
    void insertMarkers();
    void liftActorToFront(ActorEntry& actor);
    static void insertBefore(const runtime::display::DisplayObjectPtr& object,
                             const runtime::display::DisplayObject& marker);
    static void insertAfter(const runtime::display::DisplayObjectPtr& object,
                            const runtime::display::DisplayObject& marker);
    const ActorEntry* findActor(std::string_view key) const;
    ActorEntry* findActor(std::string_view key);
    const ElementEntry* findElement(std::string_view key) const;
    BackdropEntry* findBackdrop(std::string_view key);
    Point targetFor(const display::Sprite& object, const MarkPoint& stagePoint,
                    const MarkPoint& ownPoint) const;
    static void prepareMovementType(display::Sprite& object, std::string_view type);

    std::string _sceneName;
    std::shared_ptr<const CutsceneDef> _definition;
    std::shared_ptr<CutsceneResource> _resource;
    MarkTable _defaultMarks;
    std::vector<Layer> _layers;
    MarkerPtr _backdropStart;
    MarkerPtr _backdropEnd;
    MarkerPtr _actorStart;
    MarkerPtr _actorEnd;
    MarkerPtr _guiStart;
    MarkerPtr _guiEnd;
    std::vector<MarkerPtr> _allMarkers;
    display::SpritePtr _stageFill;
    display::SpritePtr _skipControl;
    std::vector<display::SpritePtr> _playbackControls;
    std::vector<BackdropEntry> _backdrops;
    std::vector<ActorEntry> _actors;
    std::vector<ElementEntry> _elements;
    std::optional<std::string> _currentBackdrop;
    int _currentLine = -1;
    std::map<std::string, int, std::less<>> _cues;
    std::map<std::string, std::string, std::less<>> _variables;
    LoopingSounds _loopingSounds;
    runtime::time::TimeoutId _timedWait = 0;
    int _handling = 0;
    bool _shutDown = false;
    // The line being run and its words (views into it), reused from line to line.
    std::string _lineText;
    std::vector<std::string_view> _words;
    std::string _command;
};

using CutscenePtr = std::shared_ptr<Cutscene>;

} // namespace core::cutscene
