// Which of SDL's renderers draws the window: SDL's default, unless that is
// OpenGL rasterised on the CPU; a renderer the player names, always. SDL's
// offscreen video driver draws OpenGL through EGL, which on a machine without
// a GPU is Mesa's llvmpipe: it stands in here for such a desktop.
#include "core/game.hpp"
#include "render/renderer_choice.hpp"

#include "support/opengl_leaks.hpp"
#include "support/output_capture.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

TEST(RendererChoice, OpenGlOnACpuRasteriserIsToldFromAGpu)
{
    struct Case { const char* renderer; const char* gl_renderer; bool software; };
    const Case cases[] = {
        { "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "opengles2", "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "OpenGL", "softpipe", true },
        { "opengl", "Software Rasterizer", true },
        { "opengl", "Mesa swrast", true },
        { "opengl", "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits))", true }, // Vulkan in software below
        { "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
        { "opengl", "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false },
        { "opengl", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false },
        { "opengles2", "virgl (Mesa Intel(R) UHD Graphics 620)", false }, // a virtual machine's GPU, passed through
        { "opengl", "", false },                                          // no string could be read
        { "software", "llvmpipe (LLVM 15.0.6, 256 bits)", false },        // not OpenGL, whatever is current
        { "direct3d", "llvmpipe", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RendererChoice::softwareOpenGl(c.renderer, c.gl_renderer), c.software)
            << c.renderer << " on " << c.gl_renderer;
}

namespace
{
    // For the next SDL_Init only: SDL_Quit clears the hint, and every other
    // test keeps the dummy driver.
    void useOffscreenDriver()
    {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }

    std::unique_ptr<Game> startGame(const std::string& renderer)
    {
        const OpenGlLeaksIgnored mesa;
        useOffscreenDriver();
        return std::make_unique<Game>(Graphics::Output::WINDOW, std::string {}, Graphics::WindowMode::FULL_SCREEN,
                                      renderer);
    }

    std::string rendererOf(Game& game)
    {
        return RendererChoice::name(SDL_GetRenderer(game.graphics().window()));
    }

    class Renderer : public ::testing::Test
    {
    protected:
        // SDL's own default renderer under the offscreen driver here, and the
        // OpenGL it draws through.
        std::string sdl_default;
        std::string gl_renderer;

        void SetUp() override
        {
            const OpenGlLeaksIgnored mesa;
            useOffscreenDriver();
            ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
            {
                sdl2::WindowPtr window(SDL_CreateWindow("probe", 0, 0, 320, 176, SDL_WINDOW_HIDDEN));
                sdl2::RendererPtr renderer(
                    SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
                sdl_default = RendererChoice::name(renderer.get());
                gl_renderer = RendererChoice::currentGlRenderer();
            }
            SDL_Quit();
            if (!RendererChoice::softwareOpenGl(sdl_default, gl_renderer))
                GTEST_SKIP() << "SDL's default renderer here is '" << sdl_default << "' on '" << gl_renderer
                             << "', not OpenGL on a CPU rasteriser";
        }
    };

    TEST_F(Renderer, TheGameDrawsInSoftwareWhereSdlsDefaultIsOpenGlOnTheCpu)
    {
        OutputCapture err(stderr);
        {
            std::unique_ptr<Game> game = startGame({});
            ASSERT_TRUE(game->running());
            game->runFrame();
            EXPECT_EQ(rendererOf(*game), RendererChoice::SOFTWARE);
            EXPECT_TRUE(game->graphics().drawsGameArea());
            // The window surface is the window's own: no OpenGL was made for it.
            EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
        }
        const std::string said = err.text();
        EXPECT_EQ(OutputCapture::count(said, "renderer: "), 1) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        for (const std::string& name : { std::string("software renderer"), sdl_default, gl_renderer })
            EXPECT_NE(said.find(name), std::string::npos) << name << " is not named in: " << said;
    }

    TEST_F(Renderer, ARendererThePlayerNamesIsTheOneUsed)
    {
        // `hint` stands for the environment variable SDL_RENDER_DRIVER, which
        // SDL reads as the hint.
        std::string shouted = sdl_default;
        for (char& c : shouted)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        struct Case { const char* option; const char* hint; std::string used; };
        const Case cases[] = {
            { sdl_default.c_str(), nullptr, sdl_default },
            { "", sdl_default.c_str(), sdl_default },
            { "", shouted.c_str(), sdl_default }, // as SDL reads it: in any case
            { RendererChoice::SOFTWARE, nullptr, RendererChoice::SOFTWARE },
            { "", RendererChoice::SOFTWARE, RendererChoice::SOFTWARE },
            { RendererChoice::SOFTWARE, sdl_default.c_str(), RendererChoice::SOFTWARE }, // the command line first
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string("--renderer '") + c.option + "', SDL_RENDER_DRIVER '" + (c.hint ? c.hint : "") + "'");
            OutputCapture err(stderr);
            {
                if (c.hint)
                    SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.hint);
                std::unique_ptr<Game> game = startGame(c.option);
                ASSERT_TRUE(game->running());
                {
                    // On OpenGL the first frame starts Mesa's shader compiler.
                    const OpenGlLeaksIgnored mesa;
                    game->runFrame();
                }
                EXPECT_EQ(rendererOf(*game), c.used);
                if (c.used == RendererChoice::SOFTWARE)
                {
                    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "the window surface is OpenGL";
                }
            }
            EXPECT_EQ(err.text(), "");
        }
    }
}
