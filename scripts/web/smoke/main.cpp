// Links every library of the browser build and uses each once; prints "web-deps smoke: OK" when
// all of them worked. Runs in a browser page (video and Web Audio) or under node (everything but
// video and sound).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>
#include <fribidi.h>
#include <tinyxml2.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throws on failure, so the first failed check ends the run through the catch in main. SDL_image,
// SDL_mixer and SDL_ttf report their errors through SDL_GetError too, so one helper serves them
// all.
void check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what + (SDL_GetError()[0] != '\0' ? std::string(": ") + SDL_GetError() : ""));
    std::printf("web-deps smoke: %s\n", what.c_str());
}

// Node has no global document object, a page does. main uses the answer to choose between video
// with sound and neither.
bool inBrowser() { return EM_ASM_INT({ return typeof document !== 'undefined' ? 1 : 0; }) != 0; }

// Arabic that HarfBuzz must join and FriBidi must reorder: "peace" then a Latin word.
const char* const arabic = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";

void usePicture(SDL_Renderer* renderer) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(IMG_Load("/smoke/picture.png"), SDL_FreeSurface);
    // The message is built before check runs, even when loading failed, so the sizes need their
    // own null tests.
    check(picture && picture->w > 0 && picture->h > 0,
          "PNG loaded through SDL2_image (" + std::to_string(picture ? picture->w : 0) + "x" +
              std::to_string(picture ? picture->h : 0) + ")");
    if (renderer != nullptr) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture.get());
        check(texture != nullptr, "PNG uploaded as a texture");
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_DestroyTexture(texture);
    }
}

void useText(SDL_Renderer* renderer) {
    check(TTF_Init() == 0, "SDL2_ttf started");
    int major = 0, minor = 0, patch = 0;
    // SDL_ttf reports version 0.0.0 when it was built without HarfBuzz, so a major above 0 proves
    // that shaping is compiled in.
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    check(major > 0, "SDL2_ttf built with HarfBuzz " + std::to_string(major) + "." + std::to_string(minor) + "." +
                         std::to_string(patch));
    TTF_Font* font = TTF_OpenFont("/smoke/arabic.ttf", 48);
    check(font != nullptr, "TTF font opened");
    // Direction and script tell HarfBuzz how to shape text in this font, so both must be set
    // before anything is measured or rendered. "Arab" is the ISO 15924 code of the Arabic script.
    TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    TTF_SetFontScriptName(font, "Arab");
    int joined = 0, height = 0;
    TTF_SizeUTF8(font, arabic, &joined, &height);
    // The letters one by one, unjoined, take more room than the shaped word.
    int apart = 0;
    for (const char* letter : {"\xd8\xb3", "\xd9\x84", "\xd8\xa7", "\xd9\x85"}) {
        int width = 0;
        TTF_SizeUTF8(font, letter, &width, &height);
        apart += width;
    }
    // Joined forms are narrower than isolated ones: 90 px joined against 120 px apart would pass,
    // while equal widths mean that no joining took place. A failed measurement leaves joined at 0,
    // which the first test catches.
    check(joined > 0 && joined < apart,
          "Arabic shaped and joined (" + std::to_string(joined) + " px joined, " + std::to_string(apart) + " px apart)");
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, arabic, white);
    check(rendered != nullptr && rendered->w == joined, "Arabic rendered");
    if (renderer != nullptr) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, rendered);
        SDL_Rect where{10, 10, rendered->w, rendered->h};
        SDL_RenderCopy(renderer, texture, nullptr, &where);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(rendered);
    TTF_CloseFont(font);
    TTF_Quit();
}

void useSound(bool browser) {
    check((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0, "SDL2_mixer has MP3");
    if (!browser) {
        // No Web Audio under node, and SDL's dummy driver would need a thread.
        std::printf("web-deps smoke: sound skipped outside a browser\n");
        // SDL_mixer converts a chunk to the open device's format as it loads it, so without a
        // device decoding has to be skipped as well.
        Mix_Quit();
        return;
    }
    check(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0, "audio opened");
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate or channel count than asked for, so the length below is
    // worked out from what it really got.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_Chunk* effect = Mix_LoadWAV("/smoke/effect.mp3");
    check(effect != nullptr, "MP3 decoded");
    // alen counts bytes. At 44100 Hz, two channels and 16 bits a second takes 44100 * 2 * 2 =
    // 176400 bytes, so a chunk of 17640 bytes lasts 0.1 s.
    double seconds = double(effect->alen) / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    char text[64];
    std::snprintf(text, sizeof text, "MP3 lasts %.3f s", seconds);
    check(seconds > 0.05, text);
    Mix_Music* music = Mix_LoadMUS("/smoke/effect.mp3");
    check(music != nullptr && Mix_PlayMusic(music, 0) == 0, "MP3 playing as music");
    // Music and chunk are stopped and freed while the device is still open; closing it comes
    // after.
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    Mix_FreeChunk(effect);
    Mix_CloseAudio();
    Mix_Quit();
}

void usePhysics() {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(0.0f, 10.0f);
    b2Body* body = world.CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    // 60 steps simulate one second of free fall. Box2D updates the velocity before the position,
    // so the ball drops 10/3600 * (1 + 2 + ... + 60) = 5.08 and ends near y 4.92, inside the 4 to
    // 6 allowed below.
    for (int step = 0; step < 60; ++step) world.Step(1.0f / 60.0f, 8, 3);
    char text[64];
    std::snprintf(text, sizeof text, "Box2D %d.%d.%d world stepped: y %.2f", b2_version.major, b2_version.minor,
                  b2_version.revision, body->GetPosition().y);
    check(body->GetPosition().y < 6.0f && body->GetPosition().y > 4.0f, text);
}

void useXml() {
    tinyxml2::XMLDocument document;
    check(document.Parse("<level id=\"3\"><food name=\"plum\"/></level>") == tinyxml2::XML_SUCCESS &&
              document.RootElement()->IntAttribute("id") == 3 &&
              std::string(document.RootElement()->FirstChildElement("food")->Attribute("name")) == "plum",
          "tinyxml2 parsed a level");
}

void useBidi() {
    const std::string text = std::string("ab ") + arabic;
    // A character takes at least one byte in UTF-8, so the byte count is room enough: here 11
    // bytes become 7 characters.
    std::vector<FriBidiChar> logical(text.size() + 1);
    FriBidiStrIndex length =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.c_str(), FriBidiStrIndex(text.size()), logical.data());
    std::vector<FriBidiChar> visual(length + 1);
    std::vector<FriBidiStrIndex> logicalToVisual(length + 1);
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    fribidi_log2vis(logical.data(), length, &direction, visual.data(), logicalToVisual.data(), nullptr, nullptr);
    // Left to right paragraph: "ab " stays first, the Arabic letters follow it reversed.
    check(length == 7 && logicalToVisual[0] == 0 && logicalToVisual[3] == 6 && logicalToVisual[6] == 3,
          "FriBidi put the Arabic word right to left after the Latin one");
}

}  // namespace

int main(int, char**) {
    try {
        const bool browser = inBrowser();
        check(SDL_Init(browser ? SDL_INIT_VIDEO | SDL_INIT_AUDIO : 0) == 0,
              browser ? "SDL video and audio started" : "SDL started without video and audio");
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        if (browser) {
            window = SDL_CreateWindow("smoke", 0, 0, 320, 200, 0);
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            SDL_RendererInfo info{};
            check(renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0,
                  std::string("renderer ") + (renderer != nullptr ? info.name : "none"));
        }
        check(IMG_Init(IMG_INIT_PNG) == IMG_INIT_PNG, "SDL2_image has PNG");
        usePicture(renderer);
        useText(renderer);
        if (renderer != nullptr) {
            SDL_RenderPresent(renderer);
            SDL_DestroyRenderer(renderer);
            SDL_DestroyWindow(window);
        }
        useSound(browser);
        usePhysics();
        useXml();
        useBidi();
        IMG_Quit();
        SDL_Quit();
        // A C++ exception caught here, as the game's code relies on.
        try {
            // Emscripten does not catch C++ exceptions unless the build asks for it; without that,
            // this throw would end the program instead of reaching the catch.
            throw std::runtime_error("thrown");
        } catch (const std::exception&) {
            std::printf("web-deps smoke: exceptions caught\n");
        }
        std::printf("web-deps smoke: OK\n");
        return 0;
    } catch (const std::exception& error) {
        std::printf("web-deps smoke: FAILED: %s\n", error.what());
        return 1;
    }
}
