/*
 * Builds the grid of level buttons for one page and starts the game at the level pressed. create
 * loads the frame first, then makes the menu, and setupLevelButtons reads the level list afresh
 * and hands each level of the page to createLevelButton. The level key ties the steps together: it
 * picks the grid cell, names the stored flag that unlocks the button, and travels on the button to
 * levelWasChosen, which passes it to the new scene.
 */
#include "LevelChoosingDialog.h"

#include <string>

#include "KravixMainScene.h"
#include "Level/Level.h"
#include "Level/LevelDAO.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "LibVantrel/Theme.h"
#include "engine/core/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

constexpr float COLUMN_X[4] = {0.10f, 0.37f, 0.63f, 0.90f};
constexpr float ROW_Y[3] = {0.80f, 0.45f, 0.10f};

}  // namespace

LevelChoosingDialog* LevelChoosingDialog::create(const std::string& fileName, int page) {
    auto* dialog = new LevelChoosingDialog();
    if (!dialog->initWithImageName(fileName)) {
        // Not yet in the autorelease pool here, so a failed dialog is deleted by hand.
        delete dialog;
        return nullptr;
    }
    dialog->initMenu(page);
    dialog->setupLabel();
    dialog->autorelease();
    return dialog;
}

void LevelChoosingDialog::initMenu(int page) {
    // The menu has to exist first, because createLevelButton adds to getMenu().
    Dialog::initMenu();
    setupLevelButtons(page);
}

void LevelChoosingDialog::setupLevelButtons(int page) {
    // getInstance replaces the list, so this pointer holds only until its next call; the buttons
    // keep the key, not the Level.
    LevelDAO* levels = LevelDAO::getInstance();
    for (int i = 0; i < levels->numberOfLevels(); ++i) {
        const Level* level = levels->findLevelByPosition(i);
        if (level != nullptr && level->getPage() == page) createLevelButton(level);
    }
}

engine::Vec2 LevelChoosingDialog::getPositionForButtonIndex(int key) {
    if (key < FIRST_KEY || key > LAST_KEY) {
        engine::log("LevelChoosingDialog: level key %d has no place in the grid (keys %d to %d)", key, FIRST_KEY,
                    LAST_KEY);
        return engine::Vec2{0.0f, 0.0f};
    }
    // Keys fill the grid row by row, four to a row: key 7 gives index 6, column 2 and row 1, so
    // (0.63, 0.45).
    const int index = key - 1;
    return engine::Vec2{COLUMN_X[index % 4], ROW_Y[index / 4]};
}

engine::MenuItem* LevelChoosingDialog::createLevelButton(const Level* level) {
    const int key = level->getKey();
    if (key < FIRST_KEY || key > LAST_KEY) {
        // Stacking such a button on another cell would hide it or make it press the wrong
        // level; the data file gets fixed instead.
        getPositionForButtonIndex(key);
        engine::log("LevelChoosingDialog: no button for level %d; check levels.xml", key);
        return nullptr;
    }
    const char* onName = level->getSpriteON();
    const char* offName = level->getSpriteOFF();
    engine::Sprite* on = Vantrel::SpriteLoader::loadSprite(onName != nullptr ? onName : "");
    engine::Sprite* off = Vantrel::SpriteLoader::loadSprite(offName != nullptr ? offName : "");
    // Only the ON picture is required; without an OFF one the button is still made.
    if (on == nullptr) {
        engine::log("LevelChoosingDialog: level %d has no button picture; check levels.xml", key);
        return nullptr;
    }
    const engine::Vec2 position = getPositionForButtonIndex(key);

    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(on, on, [this](engine::Ref* sender) { levelWasChosen(sender); });
    item->setUserInt(key);
    getMenu()->addChild(item);
    item->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(item, this, BUTTON_HEIGHT_SHARE));
    item->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    Vantrel::NodeUtil::placeOn(item, position);
    if (off != nullptr) item->setDisabledImage(off);

    // Level 1 is always open; the others once the game has stored that they were reached.
    if (key > 1) {
        // Level 7 is looked up as "level7"; a flag never stored counts as not reached, so the
        // button is disabled.
        const bool reached = engine::SettingsStore::getInstance()->getBoolForKey("level" + std::to_string(key), false);
        item->setEnabled(reached);
    }
    return item;
}

void LevelChoosingDialog::setupLabel() {
    const char* text = Vantrel::I18n::getInstance()->t("choose-level");
    // A missing translation gives an empty title instead of a null text.
    engine::Label* label = Vantrel::Theme::getInstance()->labelWithFontStyleKey("dialog", text != nullptr ? text : "");
    if (label == nullptr) return;
    addChild(label);
    Vantrel::NodeUtil::placeOn(label, engine::Vec2{0.5f, 0.97f});
}

void LevelChoosingDialog::levelWasChosen(engine::Ref* sender) {
    clickSound();
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (item == nullptr) return;
    // Copied out now, since the dialog and its buttons are gone when the scene function runs.
    const int key = static_cast<int>(item->getUserInt());
    engine::log("A level was chosen: '%s'", std::to_string(key).c_str());
    // The game is built once the title, its backgrounds and this dialog are gone: the two
    // scenes share only the sprite sheets, and holding both sets of pictures at once was the
    // program's highest memory.
    engine::Director::getInstance()->replaceScene([key] { return KravixMainScene::createScene(key); },
                                                  KravixMainScene::picturesToLoadFirst(key));
}
