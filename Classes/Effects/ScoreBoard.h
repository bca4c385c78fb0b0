#pragma once

#include <optional>
#include <string>

#include "engine/core/Types.h"
#include "engine/scene/NodeHandle.h"
#include "engine/text/TextAlignment.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class PreparedLabels;

/// The board at the end of a game: the rank picture, this game's score and the best score. A
/// new best is stored, reported to the leader board and celebrated with a message, confetti
/// and, 1.5 s later, an invitation to rate the game.
///
/// The board owns its pictures, labels and the confetti; they are children of `stage`, the game
/// layer, and stay until the game is left. Its labels and the new-best message's come from
/// `labels`, where they may have been rendered in the frames before. Main thread only.
class ScoreBoard {
public:
    ScoreBoard(engine::Node& stage, PreparedLabels& labels) : stage_(stage), labels_(labels) {}
    ScoreBoard(const ScoreBoard&) = delete;
    ScoreBoard& operator=(const ScoreBoard&) = delete;

    /// Orders in `labels` what `show` will take from them that is known already: the captions,
    /// the best stored so far and the new-best message; given the game's final `score`, also
    /// the score and, for a new best, the best it makes.
    void orderLabels(std::optional<float> score) const;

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
    /// The same with `label` made already (null: nothing is added).
    static engine::Label* addBoardLabel(engine::Node* board, engine::Label* label, const engine::Vec2& anchor,
                                        engine::TextHAlignment alignment, const engine::Vec2& where);

private:
    void showRateMeDialog();
    /// The scale the board's frame is shown at (70 % of the screen's height).
    static float boardScale(const engine::Sprite* board);

    engine::Node& stage_;
    PreparedLabels& labels_;
    /// Children of the stage; they stay until the game is left.
    engine::NodeHandle<engine::Sprite> board_;
    engine::NodeHandle<engine::Node> confetti_;
};
