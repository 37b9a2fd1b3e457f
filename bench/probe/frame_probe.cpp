// Preloaded into the game or a bare loop by bench/compare.sh: notes the time
// of every SDL_RenderPresent, counts SDL_PollEvent calls, watches how late
// each frame starts, and at exit writes one line of figures for a window of
// frames after a warm-up.
//
// PROBE_OUT       file the line is appended to (nothing is written without it)
// PROBE_WARMUP    seconds from the first present before the window opens (2)
// PROBE_SECONDS   length of the window in seconds (10)
// PROBE_PERIOD_MS the loop's pace (16): a frame is due once the millisecond
//                 count is this far past the count read when the last
//                 frame's work ended, the first read after its present
//
// How late a frame starts is told by the millisecond count itself: the probe
// stands in for SDL_GetTicks with a count of its own, milliseconds since it
// was loaded, always rounded down, so the moment the count reaches the due
// value is known to the microsecond (SDL's own count is rounded up in part of
// every second). The frame starts at the read that finds it due.
//
// The line: the renderer, frames, seconds, fps, the period between presents
// (median, 95th percentile, maximum, in ms), CPU per frame (ms, every thread,
// user and system), event polls per frame, the share of frames that started
// more than 1 ms after they were due (%) and the 99th percentile of that
// lateness (ms), peak resident memory (KiB), and complete=1 when the window
// ran its full length.
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace
{
    double now()
    {
        timespec t {};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    double cpuSeconds(const rusage& u)
    {
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
        return seconds(u.ru_utime) + seconds(u.ru_stime);
    }

    double setting(const char* name, double fallback)
    {
        const char* text = std::getenv(name);
        return text ? std::atof(text) : fallback;
    }

    double percentile(std::vector<double> values, double p)
    {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
        return values[std::min(index, values.size() - 1)];
    }

    struct Probe
    {
        double warmup = setting("PROBE_WARMUP", 2.0);
        double seconds = setting("PROBE_SECONDS", 10.0);
        Uint32 period_ms = static_cast<Uint32>(setting("PROBE_PERIOD_MS", 16.0));
        double epoch = now();
        std::string renderer = "none";
        double first = -1.0;
        bool started = false;
        bool ended = false;
        std::vector<double> presents;
        long long polls = 0;
        long long polls_start = 0;
        long long polls_end = 0;
        rusage usage_start {};
        rusage usage_end {};
        // Between a present and the next read of the count, the frame's work
        // is ending; from that read on, the next frame is awaited.
        bool frame_ending = false;
        bool awaiting = false;
        Uint32 end_ticks = 0;
        std::vector<double> lateness_ms;

        Probe()
        {
            presents.reserve(1 << 16);
            lateness_ms.reserve(1 << 16);
        }

        Uint32 ticks()
        {
            const double t = now();
            const auto count = static_cast<Uint32>(std::floor((t - epoch) * 1000.0));
            if (frame_ending)
            {
                frame_ending = false;
                awaiting = true;
                end_ticks = count;
            }
            else if (awaiting && count - end_ticks >= period_ms)
            {
                awaiting = false;
                if (started && !ended)
                    lateness_ms.push_back((t - epoch) * 1000.0 - (end_ticks + period_ms));
            }
            return count;
        }

        void presented(SDL_Renderer* r)
        {
            if (ended)
                return;
            frame_ending = true;
            const double t = now();
            if (first < 0.0)
            {
                first = t;
                SDL_RendererInfo info;
                if (SDL_GetRendererInfo(r, &info) == 0)
                    renderer = info.name;
            }
            if (!started)
            {
                if (t - first < warmup)
                    return;
                started = true;
                getrusage(RUSAGE_SELF, &usage_start);
                polls_start = polls;
            }
            presents.push_back(t);
            if (t - presents.front() >= seconds)
                finish();
        }

        void finish()
        {
            ended = true;
            getrusage(RUSAGE_SELF, &usage_end);
            polls_end = polls;
        }

        ~Probe()
        {
            const char* out = std::getenv("PROBE_OUT");
            if (!out)
                return;
            const bool complete = ended;
            if (started && !ended)
                finish();
            std::vector<double> periods;
            for (std::size_t i = 1; i < presents.size(); ++i)
                periods.push_back((presents[i] - presents[i - 1]) * 1000.0);
            const double frames = static_cast<double>(periods.size());
            const double span = presents.size() > 1 ? presents.back() - presents.front() : 0.0;
            rusage final_usage {};
            getrusage(RUSAGE_SELF, &final_usage);
            FILE* file = std::fopen(out, "a");
            if (!file)
                return;
            const auto late = std::count_if(lateness_ms.begin(), lateness_ms.end(), [](double ms) { return ms > 1.0; });
            std::fprintf(file,
                         "renderer=%s frames=%.0f seconds=%.3f fps=%.2f median_ms=%.3f p95_ms=%.3f max_ms=%.3f "
                         "cpu_ms=%.3f polls=%.2f late_pct=%.2f late_p99_ms=%.3f maxrss_kib=%ld complete=%d\n",
                         renderer.c_str(), frames, span, span > 0 ? frames / span : 0.0, percentile(periods, 0.5),
                         percentile(periods, 0.95), periods.empty() ? 0.0 : *std::max_element(periods.begin(), periods.end()),
                         frames > 0 ? (cpuSeconds(usage_end) - cpuSeconds(usage_start)) * 1000.0 / frames : 0.0,
                         frames > 0 ? static_cast<double>(polls_end - polls_start) / frames : 0.0,
                         lateness_ms.empty() ? 0.0 : 100.0 * static_cast<double>(late) / static_cast<double>(lateness_ms.size()),
                         percentile(lateness_ms, 0.99), final_usage.ru_maxrss, complete ? 1 : 0);
            std::fclose(file);
        }
    };

    Probe& probe()
    {
        static Probe instance;
        return instance;
    }

    template <typename F> F next(const char* name)
    {
        return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    }
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static const auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    probe().presented(renderer);
}

extern "C" Uint32 SDL_GetTicks(void)
{
    return probe().ticks();
}

extern "C" int SDL_PollEvent(SDL_Event* event)
{
    static const auto real = next<int (*)(SDL_Event*)>("SDL_PollEvent");
    ++probe().polls;
    return real(event);
}
