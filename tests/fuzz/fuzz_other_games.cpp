// The other-games catalogue through the real loader, with the shipped links and messages that
// it looks titles and addresses up in.
#include <cstddef>
#include <cstdint>

#include "FuzzResourceDir.h"
#include "LibVantrel/OtherGamesDAO.h"
#include "LibVantrel/URLOpener.h"
#include "Touch.h"
#include "engine/core/AutoreleasePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzResourceDir::get().copyShipped("urls.xml");
    FuzzResourceDir::get().copyShipped("messages.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzResourceDir::get().write("other-games.xml", data, size);
    Vantrel::OtherGamesDAO::destroyInstance();
    Vantrel::OtherGamesDAO* games = Vantrel::OtherGamesDAO::getInstance();
    std::size_t sink = static_cast<std::size_t>(games->getFrequency() > 0.0f);
    for (int i = -1; i <= games->numberOfGames(); ++i) {
        const Vantrel::Game* game = games->findGameByPosition(i);
        if (game == nullptr) continue;
        sink += touchText(game->getGameTitle()) + touchText(game->getIconSprite()) + touchText(game->getKey()) +
                touchText(game->getURL());
        // Every listed game with a key is found by it.
        if (game->getKey() != nullptr && games->findGameByKey(game->getKey()) == nullptr) __builtin_trap();
    }
    sink += games->findGameByKey(nullptr) != nullptr;
    engine::AutoreleasePool::current().drain();
    return sink == 0xFFFFFFFF ? 1 : 0;
}
