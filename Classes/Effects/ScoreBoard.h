#pragma once

#include <string>

#include "engine/core/Types.h"
#include "engine/scene/NodeHandle.h"
#include "engine/text/TextAlignment.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

/// The board at the end of a game: the rank picture, this game's score and the best score. A
/// new best is stored, reported to the leader board and celebrated with a message, confetti
/// and, 1.5 s later, an invitation to rate the game.
///
/// The board owns its pictures, labels and the confetti; they are children of `stage`, the game
/// layer, and stay until the game is left. Main thread only.
class ScoreBoard {
public:
    explicit ScoreBoard(engine::Node& stage) : stage_(stage) {}
    ScoreBoard(const ScoreBoard&) = delete;
    ScoreBoard& operator=(const ScoreBoard&) = delete;

    /// Builds the board for a game that scored `score`; once per game.
    void show(float score);

    /// The board's frame (the game-over buttons are placed by it), or null before `show`.
    engine::Sprite* getBoard() const { return board_.get(); }
    /// The new-best confetti, or null.
    engine::Node* getConfetti() const { return confetti_.get(); }

    /// A label of `style` added to `board`, its point `anchor` at the fraction `where` of it, as
    /// the board places its own (the best-score dialog lays its labels out the same way). Null
    /// when the style's face is missing.
    static engine::Label* addBoardLabel(engine::Node* board, const char* style, const std::string& text,
                                        const engine::Vec2& anchor, engine::TextHAlignment alignment,
                                        const engine::Vec2& where);

private:
    void showRateMeDialog();

    engine::Node& stage_;
    /// Children of the stage; they stay until the game is left.
    engine::NodeHandle<engine::Sprite> board_;
    engine::NodeHandle<engine::Node> confetti_;
};
