/*
 * Builds a dialog from a fixed table of flags and turns a press into a saved setting followed by
 * an event. Both factories run the same sequence: frame, menu with flags, title, autorelease. A
 * button's user data points at a code held inside the dialog, and the press handler reads the code
 * back through that pointer. Subscriptions are tied to the director's dispatcher and not to a
 * node, so the destructor has to take them off.
 */
#include "LibVantrel/LanguageChoosingDialog.h"

#include "LibVantrel/I18n.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "LibVantrel/Theme.h"
#include "LibVantrel/ToolkitConstants.h"
#include "engine/core/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace Vantrel {
namespace {

// One button: picture, the code stored on a press, and the position handed to `NodeUtil::placeOn`.
// Table rows fill the grid left to right, then down, four to a line: row 6 (Russia) is third in
// the second line, at 0.63, 0.45.
struct Flag {
    const char* picture;
    const char* code;
    float x;
    float y;
};

// The codes are those the message table maps back to languages; Spanish is "sp".
constexpr Flag FLAGS[LanguageChoosingDialog::FLAG_COUNT] = {
    {"USA.png", "en", 0.10f, 0.80f},     {"china.png", "zh", 0.37f, 0.80f},
    {"france.png", "fr", 0.63f, 0.80f},  {"italy.png", "it", 0.90f, 0.80f},
    {"Germany.png", "de", 0.10f, 0.45f}, {"spain.png", "sp", 0.37f, 0.45f},
    {"russia.png", "ru", 0.63f, 0.45f},  {"South Korea.png", "ko", 0.90f, 0.45f},
    {"japan.png", "ja", 0.10f, 0.10f},   {"Hungary.png", "hu", 0.37f, 0.10f},
    {"brazil.png", "pt", 0.63f, 0.10f},  {"Arab League.png", "ar", 0.90f, 0.10f},
};

engine::EventDispatcher& dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

// Until `autorelease` the object belongs to this function, so a frame that fails to load is
// answered with a plain delete. Menu and title are added only once the frame exists.
LanguageChoosingDialog* LanguageChoosingDialog::create(const std::string& fileName) {
    auto* dialog = new LanguageChoosingDialog();
    if (!dialog->initWithImageName(fileName)) {
        delete dialog;
        return nullptr;
    }
    dialog->initMenu();
    dialog->setupLabel();
    dialog->autorelease();
    return dialog;
}

LanguageChoosingDialog* LanguageChoosingDialog::createWithSpriteFrameName(const std::string& frameName) {
    auto* dialog = new LanguageChoosingDialog();
    if (!dialog->initWithSpriteFrameName(frameName)) {
        delete dialog;
        return nullptr;
    }
    dialog->initMenu();
    dialog->setupLabel();
    dialog->autorelease();
    return dialog;
}

LanguageChoosingDialog::~LanguageChoosingDialog() {
    for (engine::EventListenerCustom* listener : subscriptions_) {
        // A listener may already be off the dispatcher, so the removal is conditional; the release
        // is not, because it balances the retain made in `onLanguageWasChosen`.
        if (listener->isRegistered()) dispatcher().removeEventListener(listener);
        listener->release();
    }
}

void LanguageChoosingDialog::initMenu() {
    Dialog::initMenu();
    setupFlagButtons();
}

// `language` indexes `FLAGS` and `codes`, not the `Language` enum: Russian is row 6 here but 7 in
// the enum. The caller keeps it within 0 to FLAG_COUNT - 1.
engine::MenuItem* LanguageChoosingDialog::createFlagButton(const std::string& imageName, int language) {
    engine::Sprite* picture = SpriteLoader::loadSprite(imageName);
    if (picture == nullptr) return nullptr;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(picture, picture);
    if (item == nullptr) return nullptr;
    // The button keeps only a pointer, so the code is written into the member array first; two
    // letters and the terminator fill the three chars exactly.
    std::array<char, 3>& code = codes[static_cast<std::size_t>(language)];
    code = {FLAGS[language].code[0], FLAGS[language].code[1], '\0'};
    item->setUserData(code.data());
    return item;
}

// A missing picture leaves a null entry that the later loops skip. The other flags keep their
// table positions, so the grid shows a gap instead of closing up.
void LanguageChoosingDialog::setupFlagButtons() {
    for (int i = 0; i < FLAG_COUNT; ++i) flags[static_cast<std::size_t>(i)] = createFlagButton(FLAGS[i].picture, i);
    for (engine::MenuItem* flag : flags) {
        if (flag != nullptr) getMenu()->addChild(flag);
    }
    for (int i = 0; i < FLAG_COUNT; ++i) {
        if (engine::MenuItem* flag = flags[static_cast<std::size_t>(i)]) {
            NodeUtil::placeOn(flag, engine::Vec2{FLAGS[i].x, FLAGS[i].y});
        }
    }
    for (engine::MenuItem* flag : flags) {
        if (flag != nullptr) flag->setCallback([this](engine::Ref* sender) { languageWasChosen(sender); });
    }
}

void LanguageChoosingDialog::setupLabel() {
    const char* text = I18n::getInstance()->t("choose-language");
    engine::Label* label = Theme::getInstance()->labelWithFontStyleKey("dialog", text != nullptr ? text : "");
    if (label == nullptr) return;
    addChild(label);
    NodeUtil::placeOn(label, engine::Vec2{0.5f, 0.97f});
}

void LanguageChoosingDialog::languageWasChosen(engine::Ref* sender) {
    clickSound();
    auto* flag = dynamic_cast<engine::MenuItem*>(sender);
    if (flag == nullptr || flag->getUserData() == nullptr) return;
    const char* code = static_cast<const char*>(flag->getUserData());
    engine::log("A language was chosen: '%s'", code);

    // Saved before the event goes out, so a subscriber that reads the setting already finds the
    // new language.
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setStringForKey("language", code);
    settings->flush();

    // Null until someone subscribes through this dialog; until then a press only saves. The event
    // is a local object, so subscribers must not keep a pointer to it.
    if (languageChosenListener != nullptr) {
        engine::EventCustom event(LANGUAGE_WAS_CHOSEN_EVENT);
        event.setUserData(flag);
        dispatcher().dispatchEvent(&event);
    }
}

void LanguageChoosingDialog::onLanguageWasChosen(std::function<void(engine::EventCustom*)> callback) {
    engine::EventListenerCustom* listener =
        engine::EventListenerCustom::create(LANGUAGE_WAS_CHOSEN_EVENT, std::move(callback));
    // Every subscription is kept, so that none outlives the dialog.
    listener->retain();
    subscriptions_.push_back(listener);
    languageChosenListener = listener;
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
}

}  // namespace Vantrel
