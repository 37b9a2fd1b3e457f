#include "render/graphics.hpp"

#include "core/game_title.hpp"
#include "core/unit.hpp"
#include "render/game_icon.hpp"
#include "render/picture_check.hpp"
#include "render/renderer_choice.hpp"
#include "render/sheet_file.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>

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
    layout.width = display_width;
    layout.height = display_height;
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

Graphics::Graphics(Output output, std::string picture_folder, WindowMode window_mode, const std::string& renderer)
    : output_(output), window_mode_(window_mode), picture_folder_(std::move(picture_folder)),
      palette_(std::make_unique<Palette>(Palette::defaultPaletteSet()))
{
    // Offscreen, one game pixel is one target pixel, with nothing around it.
    if (output_ == Output::OFFSCREEN)
    {
        createOffscreenTarget();
        return;
    }
    if (window_mode_ == WindowMode::FULL_SCREEN)
        adjustMagnification();
    createWindow();
    createRenderer(renderer);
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

void Graphics::clearScreen()
{
    drawOnWindow();
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    if (offscreen() || !layoutCoversOutput())
        SDL_RenderClear(renderer_.get());
    if (game_area_)
        beginGameArea();
}

bool Graphics::layoutCoversOutput() const
{
    int width = 0;
    int height = 0;
    return SDL_GetRendererOutputSize(renderer_.get(), &width, &height) == 0 && width == layout_.width &&
           height == layout_.height;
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
    if (SDL_RenderCopy(renderer_.get(), game_area_.get(), nullptr, &layout_.screen) < 0)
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
    for (const SDL_Rect* bar : { &layout_.top_bar, &layout_.bottom_bar, &layout_.left_bar, &layout_.right_bar })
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
// from it, with no word per draw. A file SDL cannot open or decode is told
// as SDL's failing step; any other by what is wrong with it.
void Graphics::loadSurface(SpriteSheet sheet)
{
    const int index = static_cast<int>(sheet);
    const SheetFile& file = SheetFile::of(sheet);
    const std::optional<PictureCheck::Refusal> refusal =
        PictureCheck::check(imgAddress(file.file), file, surfaces_[index]);
    if (!refusal)
        return;
    unusable_[index] = true;
    if (refusal->step)
        SDL_Log("%s failed: %s", refusal->step, refusal->why.c_str());
    else
        SDL_Log("Picture %s in %s cannot be used: %s; nothing is drawn from it", file.file, imgAddress("").c_str(),
                refusal->why.c_str());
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

void Graphics::createRenderer(const std::string& named)
{
    if (window_)
        renderer_ = RendererChoice::create(window_.get(), named);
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
        return;
    }
    fitGameArea(bounds.w, bounds.h);
}

void Graphics::fitGameArea(int output_width, int output_height)
{
    layout_ = computeLayout(output_width, output_height);
}

// The pointer has nothing to do in the game; over a window it stays, so the
// player can reach the window's frame.
void Graphics::showCursorInWindowOnly()
{
    if (window_)
        SDL_ShowCursor(window_mode_ == WindowMode::FULL_SCREEN ? SDL_DISABLE : SDL_ENABLE);
}

SDL_Rect Graphics::sourceRelativeToScreen(const SDL_Rect& dest) const
{
    if (drawing_game_area_)
        return dest;
    return { magnified(dest.x) + layout_.left_edge, magnified(dest.y) + layout_.top_edge, magnified(dest.w),
             magnified(dest.h) };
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
