#include "render/graphics.hpp"

#include "core/game_title.hpp"
#include "core/unit.hpp"
#include "render/game_icon.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

const std::array<const char*, Graphics::SHEET_COUNT> Graphics::FILE_NAMES = {
    "charset.png",
    "tobbin_logo.png",
    "tileset_level_universal.png",
    "tileset_level_city.png",
    "sprites_level_autumn.png",
    "sprites_level_hydrant.png",
    "bg_level_city.png",
    "bg_level_woods.png",
    "bg_level_woods2.png",
    "bg_level_mountain.png",
    "bg_level_smog.png",
    "bg_level_rain.png",
    "sprites_level_saw.png",
    "sprites_level_eyeguard.png",
};

// From the frame maps beside the sheets' sources; a test keeps the two in step.
const std::array<Graphics::SheetSize, Graphics::SHEET_COUNT> Graphics::MIN_SIZES = { {
    { 256, 192 }, // charset: six shades of 32 glyph rows
    { 320, 48 },  // tobbin_logo
    { 48, 16 },   // tileset_level_universal
    { 256, 48 },  // tileset_level_city
    { 128, 48 },  // sprites_level_autumn
    { 48, 32 },   // sprites_level_hydrant
    { 264, 144 }, // bg_level_city
    { 256, 256 }, // bg_level_woods
    { 640, 256 }, // bg_level_woods2
    { 64, 192 },  // bg_level_mountain
    { 16, 16 },   // bg_level_smog
    { 16, 8 },    // bg_level_rain
    { 80, 256 },  // sprites_level_saw
    { 16, 24 },   // sprites_level_eyeguard
} };

namespace
{
    // A PNG file opens with its signature, then its header chunk: length 13,
    // "IHDR", width, height (big-endian), bit depth, colour type, and three
    // bytes that do not matter here.
    constexpr std::array<unsigned char, 8> PNG_SIGNATURE = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    constexpr std::size_t PNG_HEAD_SIZE = 8 + 8 + 13;
    constexpr int PNG_INDEXED = 3;

    std::uint32_t bigEndian(const unsigned char* bytes)
    {
        return (std::uint32_t { bytes[0] } << 24) | (std::uint32_t { bytes[1] } << 16) |
               (std::uint32_t { bytes[2] } << 8) | bytes[3];
    }

    std::string colourTypeName(int type)
    {
        switch (type)
        {
            case 0: return "grey";
            case 2: return "RGB";
            case 3: return "indexed";
            case 4: return "grey and alpha";
            case 6: return "RGBA";
            default: return "colour type " + std::to_string(type);
        }
    }

    std::string sizeText(long long width, long long height)
    {
        return std::to_string(width) + " by " + std::to_string(height);
    }

    // Why the first bytes of a file are not the head of a picture the game can
    // use, or empty.
    std::string checkHead(const unsigned char* head, std::size_t size, Graphics::SheetSize min)
    {
        if (size < PNG_SIGNATURE.size() || !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), head))
            return "not a PNG file";
        if (size < PNG_HEAD_SIZE || bigEndian(head + 8) != 13 || std::string(head + 12, head + 16) != "IHDR")
            return "a PNG file cut short before its header";
        const std::uint32_t width = bigEndian(head + 16);
        const std::uint32_t height = bigEndian(head + 20);
        const int depth = head[24];
        const int type = head[25];
        if (width > Graphics::MAX_PICTURE_SIZE || height > Graphics::MAX_PICTURE_SIZE)
            return sizeText(width, height) + " pixels, larger than the " +
                   sizeText(Graphics::MAX_PICTURE_SIZE, Graphics::MAX_PICTURE_SIZE) + " allowed";
        if (type != PNG_INDEXED || depth != 8)
            return std::to_string(depth) + "-bit " + colourTypeName(type) + ", not 8-bit indexed";
        if (static_cast<int>(width) < min.width || static_cast<int>(height) < min.height)
            return sizeText(width, height) + " pixels, smaller than the " + sizeText(min.width, min.height) +
                   " its frames need";
        return {};
    }
}

std::string Graphics::checkPicture(const std::string& path, SpriteSheet sheet, sdl2::SurfacePtr& picture)
{
    picture.reset();
    const int index = static_cast<int>(sheet);
    if (index < 0 || index >= SHEET_COUNT)
        return "no such sheet";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return "no such file";
    if (std::filesystem::is_directory(status))
        return "a folder, not a file";
    if (!std::filesystem::is_regular_file(status))
        return "not a regular file";

    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return std::string("SDL_RWFromFile failed: ") + SDL_GetError();
    std::array<unsigned char, PNG_HEAD_SIZE> head {};
    const std::size_t read = SDL_RWread(file, head.data(), 1, head.size());
    std::string why = read == 0 ? "an empty file" : checkHead(head.data(), read, MIN_SIZES[index]);
    if (why.empty())
    {
        SDL_RWseek(file, 0, RW_SEEK_SET);
        picture.reset(IMG_LoadPNG_RW(file));
        if (!picture)
            why = std::string("cannot be decoded: ") + IMG_GetError();
        else if (picture->format->format != SDL_PIXELFORMAT_INDEX8 || !picture->format->palette)
            why = "decoded without its colour table";
        else if (picture->format->palette->ncolors < MIN_PICTURE_COLORS)
            why = "a colour table of " + std::to_string(picture->format->palette->ncolors) +
                  " colours, fewer than the " + std::to_string(MIN_PICTURE_COLORS) + " the palettes recolour";
    }
    SDL_RWclose(file);
    if (!why.empty())
        picture.reset();
    return why;
}

Graphics::Layout Graphics::computeLayout(int display_width, int display_height)
{
    constexpr int W = Unit::WINDOW_WIDTH_PIXELS;
    constexpr int H = Unit::WINDOW_HEIGHT_PIXELS;
    // A display wider than the game (ratio strictly above 320:176) is limited by
    // its height, any other by its width. Cross-multiplied so that a display of
    // exactly the game's ratio compares equal.
    const bool wider = static_cast<long long>(display_width) * H > static_cast<long long>(display_height) * W;
    const int magnification = wider ? display_height / H : display_width / W;

    Layout layout {};
    layout.magnification = magnification;
    layout.left_edge = (display_width - W * magnification) / 2;
    layout.top_edge = (display_height - H * magnification) / 2;
    layout.screen = { layout.left_edge, layout.top_edge, W * magnification, H * magnification };
    const int bottom = layout.screen.y + layout.screen.h;
    const int right = layout.screen.x + layout.screen.w;
    layout.top_bar = { 0, 0, display_width, layout.top_edge };
    layout.bottom_bar = { 0, bottom, display_width, display_height - bottom };
    layout.left_bar = { 0, 0, layout.left_edge, display_height };
    layout.right_bar = { right, 0, display_width - right, display_height };
    return layout;
}

int Graphics::windowMagnification(int usable_width, int usable_height)
{
    const Layout layout = computeLayout(usable_width - WINDOW_FRAME_ROOM_WIDTH, usable_height - WINDOW_FRAME_ROOM_HEIGHT);
    return std::max(layout.magnification, 1);
}

Graphics::Graphics(Output output, std::string picture_folder, WindowMode window_mode)
    : output_(output), window_mode_(window_mode), picture_folder_(std::move(picture_folder)),
      palette_(std::make_unique<Palette>(Palette::defaultPaletteSet()))
{
    for (int i = 0; i < SHEET_COUNT; ++i)
        graphic_addresses_[i] = FILE_NAMES[i];

    if (output_ == Output::OFFSCREEN)
    {
        // One game pixel to one target pixel, nothing around it.
        adjustScreen();
        createOffscreenTarget();
        return;
    }
    if (window_mode_ == WindowMode::FULL_SCREEN)
        adjustMagnification();
    else
        adjustScreen(); // at magnification 1 until the window's size is known
    createWindow();
    createRenderer();
    createGameArea();
    if (window_mode_ == WindowMode::WINDOWED)
        fitToWindow();
    showCursorInWindowOnly();
}

Graphics::~Graphics()
{
    deletePalette();
    clearTextures();
    for (auto& surface : surfaces_)
        surface.reset();
    IMG_Quit();
    game_area_.reset();
    renderer_.reset();
    window_.reset();
    target_.reset();
}

void Graphics::renderObject(SpriteSheet sheet, const SDL_Rect& source, const SDL_Rect& dest,
                            SDL_RendererFlip flip, double rotation)
{
    const int index = static_cast<int>(sheet);
    // Without a renderer nothing can be drawn; its failure was logged once, when it was made.
    if (index < 0 || index >= SHEET_COUNT || !renderer_)
        return;
    if (!textures_[index])
        textures_[index] = loadTexture(sheet);
    if (!textures_[index])
        return;
    const SDL_Rect screen_dest = sourceRelativeToScreen(dest);
    if (SDL_RenderCopyEx(renderer_.get(), textures_[index].get(), &source, &screen_dest, rotation, nullptr, flip) < 0)
        renderFailure();
}

// A renderer that fails tends to fail at every draw: each distinct failure is
// printed once, not sixty times a second.
void Graphics::renderFailure()
{
    const std::string error = SDL_GetError();
    if (render_failures_.insert(error).second)
        std::printf("Render failure: %s\n", error.c_str());
}

void Graphics::renderRect(const SDL_Rect& box, int color, int alpha)
{
    const SDL_Color c = palette_ ? palette_->getColor(static_cast<unsigned int>(color)) : SDL_Color { 0, 0, 0, 255 };
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, static_cast<Uint8>(alpha));
    const SDL_Rect screen_box = sourceRelativeToScreen(box);
    SDL_RenderFillRect(renderer_.get(), &screen_box);
}

void Graphics::colorCanvas()
{
    const SDL_Color c = palette_ ? palette_->bg() : SDL_Color { 255, 255, 255, 255 };
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, 255);
    const SDL_Rect canvas = sourceRelativeToScreen({ 0, 0, Unit::WINDOW_WIDTH_PIXELS, Unit::WINDOW_HEIGHT_PIXELS });
    SDL_RenderFillRect(renderer_.get(), &canvas);
}

// The whole window goes black, and with a game-area texture the frame's
// drawing starts on it, black too.
void Graphics::clearScreen()
{
    drawOnWindow();
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    if (game_area_)
        beginGameArea();
}

void Graphics::screenBorders()
{
    if (drawing_game_area_)
        finishGameArea();
    fillBars();
}

void Graphics::presentScreen()
{
    if (drawing_game_area_)
        screenBorders();
    SDL_RenderPresent(renderer_.get());
}

void Graphics::useDirectDrawing()
{
    drawOnWindow();
    game_area_.reset();
}

void Graphics::beginGameArea()
{
    if (SDL_SetRenderTarget(renderer_.get(), game_area_.get()) != 0)
    {
        SDL_Log("SDL_SetRenderTarget failed: %s", SDL_GetError());
        useDirectDrawing();
        return;
    }
    drawing_game_area_ = true;
    SDL_RenderClear(renderer_.get());
}

// One magnified copy, nearest-neighbour, into the letterboxed game area.
void Graphics::finishGameArea()
{
    if (!drawOnWindow())
        return;
    if (SDL_RenderCopy(renderer_.get(), game_area_.get(), nullptr, &screen_) < 0)
        renderFailure();
}

bool Graphics::drawOnWindow()
{
    if (!drawing_game_area_)
        return true;
    drawing_game_area_ = false;
    if (SDL_SetRenderTarget(renderer_.get(), nullptr) == 0)
        return true;
    SDL_Log("SDL_SetRenderTarget failed: %s", SDL_GetError());
    return false;
}

// Empty bars are skipped: SDL's software renderer would fill a zero-size
// rectangle as one pixel, over the game area.
void Graphics::fillBars()
{
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    for (const SDL_Rect* bar : { &top_bar_, &bottom_bar_, &left_bar_, &right_bar_ })
        if (bar->w > 0 && bar->h > 0)
            SDL_RenderFillRect(renderer_.get(), bar);
}

void Graphics::newPalette(Palette::PaletteSet set)
{
    deletePalette();
    palette_ = std::make_unique<Palette>(set);
    reloadTextures();
}

// Textures are rebuilt lazily under the new palette; surfaces stay loaded.
void Graphics::reloadTextures()
{
    clearTextures();
}

std::string Graphics::imgAddress(const std::string& relative) const
{
    if (!picture_folder_.empty())
    {
        const bool has_separator = picture_folder_.back() == '/';
        return picture_folder_ + (has_separator ? "" : "/") + relative;
    }
    char* base = SDL_GetBasePath();
    std::string address = base ? std::string(base) + relative : "./" + relative;
    SDL_free(base);
    return address;
}

void Graphics::toggleFullScreen()
{
    if (!window_)
        return;
    const WindowMode next = window_mode_ == WindowMode::FULL_SCREEN ? WindowMode::WINDOWED : WindowMode::FULL_SCREEN;
    if (SDL_SetWindowFullscreen(window_.get(), next == WindowMode::FULL_SCREEN ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        SDL_Log("SDL_SetWindowFullscreen failed: %s", SDL_GetError());
        return;
    }
    window_mode_ = next;
    // Not every video driver gives a window made full screen its own size back.
    if (window_mode_ == WindowMode::WINDOWED)
    {
        SDL_SetWindowSize(window_.get(), windowed_width_, windowed_height_);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0));
    }
    showCursorInWindowOnly();
    fitToWindow();
}

// Measured in pixels, which is what the renderer draws in.
void Graphics::fitToWindow()
{
    if (!window_)
        return;
    if (window_mode_ == WindowMode::WINDOWED)
        SDL_GetWindowSize(window_.get(), &windowed_width_, &windowed_height_);
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
    fitGameArea(width, height);
}

bool Graphics::saveScreenshot(const std::string& path) const
{
    if (!target_)
        return false;
    return IMG_SavePNG(target_.get(), path.c_str()) == 0;
}

sdl2::SurfacePtr Graphics::readScreen() const
{
    if (!renderer_)
        return nullptr;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0)
        return nullptr;
    sdl2::SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (copy && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0)
        copy.reset();
    return copy;
}

sdl2::TexturePtr Graphics::loadTexture(SpriteSheet sheet)
{
    const int index = static_cast<int>(sheet);
    if (!surfaces_[index] && !unusable_[index])
        loadSurface(sheet);
    SDL_Surface* surface = surfaces_[index].get();
    if (!surface)
        return nullptr;
    if (palette_)
        palette_->applyPalette(surface);
    sdl2::TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), surface));
    if (!texture && !texture_failure_reported_[index])
    {
        SDL_Log("SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
        texture_failure_reported_[index] = true;
    }
    return texture;
}

// A picture is looked for once. One that is missing or fails a check is
// reported once and the sheet stays empty: the game runs on, drawing nothing
// from it, with no word per draw.
void Graphics::loadSurface(SpriteSheet sheet)
{
    const int index = static_cast<int>(sheet);
    const std::string why = checkPicture(imgAddress(graphic_addresses_[index]), sheet, surfaces_[index]);
    if (why.empty())
        return;
    unusable_[index] = true;
    SDL_Log("Picture %s in %s cannot be used: %s; nothing is drawn from it", graphic_addresses_[index].c_str(),
            imgAddress("").c_str(), why.c_str());
}

// The window is made with the size it has as a window, also when it starts
// full screen.
void Graphics::createWindow()
{
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        desktop = { 0, 0, Unit::WINDOW_WIDTH_PIXELS, Unit::WINDOW_HEIGHT_PIXELS };
    const int magnification = windowMagnification(desktop.w, desktop.h);
    windowed_width_ = Unit::WINDOW_WIDTH_PIXELS * magnification;
    windowed_height_ = Unit::WINDOW_HEIGHT_PIXELS * magnification;
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | (window_mode_ == WindowMode::FULL_SCREEN ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_.reset(SDL_CreateWindow(GAME_TITLE, SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                   windowed_width_, windowed_height_, flags));
    if (!window_)
    {
        SDL_Log("SDL_WindowCreation failed: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_.get(), Unit::WINDOW_WIDTH_PIXELS, Unit::WINDOW_HEIGHT_PIXELS);
    // The picture the desktop's icon theme shows for the game.
    if (const sdl2::SurfacePtr icon = GameIcon::make(GameIcon::WINDOW_SIZE))
        SDL_SetWindowIcon(window_.get(), icon.get());
}

void Graphics::createRenderer()
{
    if (!window_)
        return;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_)
        SDL_Log("SDL_CreateRenderer failed: %s", SDL_GetError());
}

// Without render-target support, or when the texture cannot be made, the
// window is drawn on directly. The texture takes the window's own pixel format
// where it can, so the final copy needs no conversion.
void Graphics::createGameArea()
{
    if (!renderer_ || !SDL_RenderTargetSupported(renderer_.get()))
        return;
    Uint32 format = SDL_GetWindowPixelFormat(window_.get());
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BYTESPERPIXEL(format) != 4)
        format = SDL_PIXELFORMAT_ARGB8888;
    game_area_.reset(SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_TARGET, Unit::WINDOW_WIDTH_PIXELS,
                                       Unit::WINDOW_HEIGHT_PIXELS));
    if (!game_area_)
    {
        SDL_Log("SDL_CreateTexture failed: %s", SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(game_area_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(game_area_.get(), SDL_ScaleModeNearest);
}

void Graphics::createOffscreenTarget()
{
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, Unit::WINDOW_WIDTH_PIXELS, Unit::WINDOW_HEIGHT_PIXELS, 32,
                                                 SDL_PIXELFORMAT_ARGB8888));
    if (!target_)
    {
        SDL_Log("SDL_CreateRGBSurfaceWithFormat failed: %s", SDL_GetError());
        return;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    if (!renderer_)
        SDL_Log("SDL_CreateSoftwareRenderer failed: %s", SDL_GetError());
}

void Graphics::adjustMagnification()
{
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0)
    {
        SDL_Log("SDL_GetDisplayBounds failed: %s", SDL_GetError());
        magnification_ = 1;
        left_edge_ = 0;
        top_edge_ = 0;
        adjustScreen();
        return;
    }
    fitGameArea(bounds.w, bounds.h);
}

void Graphics::fitGameArea(int output_width, int output_height)
{
    const Layout layout = computeLayout(output_width, output_height);
    magnification_ = layout.magnification;
    left_edge_ = layout.left_edge;
    top_edge_ = layout.top_edge;
    adjustScreen();
    top_bar_ = layout.top_bar;
    bottom_bar_ = layout.bottom_bar;
    left_bar_ = layout.left_bar;
    right_bar_ = layout.right_bar;
}

// The pointer has nothing to do in the game; over a window it stays, so the
// player can reach the window's frame.
void Graphics::showCursorInWindowOnly()
{
    if (window_)
        SDL_ShowCursor(window_mode_ == WindowMode::FULL_SCREEN ? SDL_DISABLE : SDL_ENABLE);
}

void Graphics::adjustScreen()
{
    screen_ = { left_edge_, top_edge_, magnified(Unit::WINDOW_WIDTH_PIXELS), magnified(Unit::WINDOW_HEIGHT_PIXELS) };
}

SDL_Rect Graphics::sourceRelativeToScreen(const SDL_Rect& dest) const
{
    if (drawing_game_area_)
        return dest;
    return { magnified(dest.x) + left_edge_, magnified(dest.y) + top_edge_, magnified(dest.w), magnified(dest.h) };
}

void Graphics::deletePalette()
{
    palette_.reset();
}

void Graphics::clearTextures()
{
    for (auto& texture : textures_)
        texture.reset();
}
