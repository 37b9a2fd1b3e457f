#pragma once

#include "core/unit.hpp"
#include "render/palette.hpp"
#include "render/sdl2.hpp"

#include <array>
#include <memory>
#include <set>
#include <string>

// The window, the renderer, the fourteen picture sheets with their recoloured
// textures (their files are SheetFile's, checked by PictureCheck), the
// palette, and the mapping of the 320 by 176 game area onto the display
// (whole-number magnification, black letterbox bars).
//
// In a window the game is drawn at 1x into a 320 by 176 target texture, the
// game area, which is magnified onto the window once a frame, when the bars are
// drawn: hundreds of small copies each magnified straight onto the window cost
// far more. A renderer that cannot draw into a texture draws straight onto the
// window, magnifying every copy.
class Graphics
{
public:
    enum class SpriteSheet
    {
        CHARSET = 0,
        TOBBIN_LOGO = 1,
        LVTILESET_UNIVERSAL = 2,
        LVTILESET_CITY = 3,
        LVSPRITES_AUTUMN = 4,
        LVSPRITES_HYDRANT = 5,
        LVBG_CITY = 6,
        LVBG_WOODS = 7,
        LVBG_WOODS2 = 8,
        LVBG_MOUNTAIN = 9,
        LVBG_SMOG = 10,
        LVBG_RAIN = 11,
        LVSPRITES_SAW = 12,
        LVSPRITES_EYEGUARD = 13,
        LIMIT = 14,
    };
    static constexpr int SHEET_COUNT = static_cast<int>(SpriteSheet::LIMIT);

    enum class Output { WINDOW, OFFSCREEN };
    // How a WINDOW output shows: filling the desktop, or as a window the player
    // can move and resize. F11 and Alt+Enter switch between the two.
    enum class WindowMode { FULL_SCREEN, WINDOWED };

    // Where the game area lands on a display of a given size.
    struct Layout
    {
        // The display's size; the game area and the four bars cover it exactly.
        int width;
        int height;
        int magnification;
        int left_edge;
        int top_edge;
        SDL_Rect screen;
        SDL_Rect top_bar;
        SDL_Rect bottom_bar;
        SDL_Rect left_bar;
        SDL_Rect right_bar;
    };
    static Layout computeLayout(int display_width, int display_height);
    // Room a window leaves on the desktop for the window manager's frame and title bar.
    static constexpr int WINDOW_FRAME_ROOM_WIDTH = 32;
    static constexpr int WINDOW_FRAME_ROOM_HEIGHT = 64;
    // The largest whole magnification at which a window, with its frame, fits a
    // desktop of this usable size; never below 1.
    static int windowMagnification(int usable_width, int usable_height);

    // `picture_folder` is for tests and tools that need other pictures; the game
    // passes none and reads its pictures from beside the executable.
    // `renderer` is the SDL renderer the player named, or empty (RendererChoice).
    explicit Graphics(Output output = Output::WINDOW, std::string picture_folder = {},
                      WindowMode window_mode = WindowMode::FULL_SCREEN, const std::string& renderer = {});
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // `dest` is in game pixels from the top-left of the game area.
    void renderObject(SpriteSheet sheet, const SDL_Rect& source, const SDL_Rect& dest,
                      SDL_RendererFlip flip = SDL_FLIP_NONE, double rotation = 0.0);
    void renderRect(const SDL_Rect& box, int color, int alpha = 255);
    void colorCanvas();
    // Starts a frame on black: with a game-area texture, that texture. The
    // window itself is cleared only where the game area and the bars will not
    // cover it, as after a resize not yet laid out: on a CPU renderer a clear
    // of the whole window costs a quarter of the frame.
    void clearScreen();
    // In a window with a game-area texture, first magnifies the game area onto
    // the window; then fills the bars.
    void screenBorders();
    // Presents the frame (finishing the game area first if the bars were not drawn).
    void presentScreen();

    void newPalette(Palette::PaletteSet set);
    void reloadTextures();
    const Palette& palette() const { return *palette_; }

    std::string imgAddress(const std::string& relative) const;

    // Between full screen and a window; the game area is laid out anew.
    void toggleFullScreen();
    // The window changed size: the game area is laid out anew for it.
    void fitToWindow();
    // The window, null offscreen or when it could not be made.
    SDL_Window* window() const { return window_.get(); }

    int magnification() const { return layout_.magnification; }
    const SDL_Rect& screen() const { return layout_.screen; }
    bool offscreen() const { return output_ == Output::OFFSCREEN; }
    // Whether a window's frames go through the 1x game-area texture.
    bool drawsGameArea() const { return game_area_ != nullptr; }
    // Draws straight onto the window from now on, as on a renderer without
    // render targets.
    void useDirectDrawing();
    // The offscreen target as last drawn (null in a window).
    SDL_Surface* target() const { return target_.get(); }
    // Writes the offscreen target to a PNG file; false on failure or in a window.
    bool saveScreenshot(const std::string& path) const;
    // A copy of what the renderer's output holds: the whole window, or the
    // offscreen target. SDL's software renderer keeps the last frame after
    // presenting; other renderers need not. Null on failure.
    sdl2::SurfacePtr readScreen() const;

private:
    Output output_;
    WindowMode window_mode_;
    std::string picture_folder_;
    std::array<sdl2::TexturePtr, SHEET_COUNT> textures_;
    std::array<sdl2::SurfacePtr, SHEET_COUNT> surfaces_;
    // A sheet whose picture was missing or refused is not looked for again.
    std::array<bool, SHEET_COUNT> unusable_ {};
    // A texture that cannot be made is tried again after each palette change,
    // but reported only once.
    std::array<bool, SHEET_COUNT> texture_failure_reported_ {};
    sdl2::SurfacePtr target_;
    sdl2::RendererPtr renderer_;
    // After the renderer, so it goes first: the renderer frees its textures.
    sdl2::TexturePtr game_area_;
    bool drawing_game_area_ = false;
    sdl2::WindowPtr window_;
    // The window's size as a window, given back when it leaves full screen.
    int windowed_width_ = 0;
    int windowed_height_ = 0;
    // Where the game area and the bars lie on the output; until the output's
    // size is known, the game area alone at magnification 1.
    Layout layout_ = computeLayout(Unit::WINDOW_WIDTH_PIXELS, Unit::WINDOW_HEIGHT_PIXELS);
    std::unique_ptr<Palette> palette_;
    // Every render failure printed so far.
    std::set<std::string> render_failures_;

    sdl2::TexturePtr loadTexture(SpriteSheet sheet);
    void loadSurface(SpriteSheet sheet);
    void renderFailure();
    void createWindow();
    void createRenderer(const std::string& named);
    void createOffscreenTarget();
    void createGameArea();
    void beginGameArea();
    void finishGameArea();
    // Ends drawing into the game area, if it was; false when SDL refused.
    bool drawOnWindow();
    void fillBars();
    // Whether the game area and the bars, as laid out, cover the whole output.
    bool layoutCoversOutput() const;
    void adjustMagnification();
    // The one place the game area and the bars are set, for an output of this size.
    void fitGameArea(int output_width, int output_height);
    void showCursorInWindowOnly();
    SDL_Rect sourceRelativeToScreen(const SDL_Rect& dest) const;
    int magnified(int n) const { return n * layout_.magnification; }
    void deletePalette();
    void clearTextures();
};
