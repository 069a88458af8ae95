#pragma once

namespace games {

// Which new tokens of the collect game carry a payload: at most a few payload tokens on the board at
// once, the next arriving a random number of filled tokens after the last, and one at once whenever
// the board holds none.
class HFMatch3PayloadSpacing {
public:
    struct Limits {
        // Most payload tokens on the board at once.
        int goalObjectsOnBoard = 3;
        // The counter restarts below this after a payload ...
        int minTokensBetweenObjects = 12;
        // ... and a payload comes once it passes this.
        int maxTokensBetweenObjects = 20;
    };

    HFMatch3PayloadSpacing() = default;
    explicit HFMatch3PayloadSpacing(Limits limits)
        : _limits(limits) {}

    // Asked for every token filled, with the payload tokens on the board now. While the board is full
    // of payloads the counter stands still.
    bool nextTokenCarriesPayload(int objectsOnBoard);

    int counter() const { return _counter; }
    const Limits& limits() const { return _limits; }
    void reset() { _counter = 0; }

private:
    Limits _limits;
    int _counter = 0;
};

} // namespace games
