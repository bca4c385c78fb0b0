#pragma once

#include "engine/core/Types.h"

namespace engine {
class Node;
}

namespace rendertest {

/// The picture every renderer must keep drawing the same way, made of one section per kind of
/// node, each in its own corner of a 960 x 540 point design (480 x 270 pixels). Sections take
/// the scene root and add their nodes; the right-hand column (x from 780 points) is kept free
/// for labels and particles. Adding a section changes the picture: delete the stored reference
/// images so the next run writes them anew, look at them, and commit them.
constexpr engine::Size kReferenceDesignSize{960.0f, 540.0f};
constexpr int kReferencePixelWidth = 480;
constexpr int kReferencePixelHeight = 270;

void addSpriteSection(engine::Node* root);
void addNineSliceSection(engine::Node* root);
void addGradientSection(engine::Node* root);
void addProgressSection(engine::Node* root);
void addClipSection(engine::Node* root);
/// The streak needs frames to age its points: call `stepStreakSection` once before each of the
/// frames run before the picture is taken.
void addStreakSection(engine::Node* root);
void stepStreakSection(engine::Node* root, int frame);
constexpr int kStreakFrames = 14;
/// The right-hand column: labels (outline and shadow, Arabic with digits, Japanese) and a
/// particle fountain that emits during the streak's frames.
void addLabelSection(engine::Node* root);
void addParticleSection(engine::Node* root);

}  // namespace rendertest
