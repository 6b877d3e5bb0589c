// Engine layer: a progress bar for slow tasks, drawn as one line on a terminal: "[#####     ]  42% message".
//
// [x] a delay before the first line, at most one redraw per interval (ten a second by default), a last redraw
//     and one newline at the end, an injected clock and stream for tests
// [ ] nested tasks (the engine layer combines their fractions), estimates of the time left, colours
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace fenwold::engine
{

/** True when standard error is a terminal. */
bool IsStderrTerminal();

class ProgressBar
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Options
    {
        /** Null means standard error. */
        std::ostream* out = nullptr;
        /** Null means the steady clock. */
        Clock clock;
        /** Whether to draw at all: by default when standard error is a terminal. */
        bool draw = IsStderrTerminal();
        /** Nothing is drawn until the task has run this long. */
        std::chrono::steady_clock::duration delay{};
        std::chrono::steady_clock::duration minInterval = std::chrono::milliseconds(100);
        int barWidth = 20;
    };

    explicit ProgressBar(Options options);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    /** fraction is clamped to 0..1; the line is redrawn when its time has come. */
    void Update(float fraction, std::string_view message);
    /** Redraws the latest state and ends the line, if any line was drawn; later calls do nothing. */
    void Finish();

private:
    std::chrono::steady_clock::time_point Now() const;
    void Draw();

    Options options;
    std::ostream& out;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point lastDrawn;
    bool drawnOnce = false;
    bool finished = false;
    float fraction = 0.0f;
    std::string message;
    std::size_t lastLineLength = 0;
};

} // namespace fenwold::engine
