/*
 * Redraws a one-line text bar in place by starting each drawing with a carriage return. Update
 * records the newest fraction and message, but draws only after the start delay and once the
 * minimum interval since the last drawing is over. Finish, which the destructor also runs, draws
 * the recorded state once more, so an update held back by the interval still shows.
 */
#include "EngineLayer/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

namespace fenwold::engine
{

bool IsStderrTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

ProgressBar::ProgressBar(Options options)
    : options(std::move(options)), out(this->options.out != nullptr ? *this->options.out : std::cerr)
{
    started = Now();
}

ProgressBar::~ProgressBar()
{
    Finish();
}

std::chrono::steady_clock::time_point ProgressBar::Now() const
{
    return options.clock ? options.clock() : std::chrono::steady_clock::now();
}

void ProgressBar::Update(float newFraction, std::string_view newMessage)
{
    if (finished || !options.draw)
    {
        return;
    }
    // NaN would pass through std::clamp unchanged, and Draw could not convert it to an int.
    fraction = std::clamp(std::isnan(newFraction) ? 0.0f : newFraction, 0.0f, 1.0f);
    message = newMessage;
    const auto now = Now();
    if (now - started < options.delay || (drawnOnce && now - lastDrawn < options.minInterval))
    {
        return;
    }
    lastDrawn = now;
    Draw();
}

void ProgressBar::Finish()
{
    if (finished)
    {
        return;
    }
    finished = true;
    // A bar that was never drawn ends without output, not even a newline.
    if (drawnOnce)
    {
        Draw();
        out << '\n';
        out.flush();
    }
}

void ProgressBar::Draw()
{
    const int width = std::max(1, options.barWidth);
    const int filled = static_cast<int>(fraction * static_cast<float>(width));
    const int percent = static_cast<int>(fraction * 100.0f);
    std::string line = "[" + std::string(filled, '#') + std::string(width - filled, ' ') + "] ";
    const std::string percentText = std::to_string(percent) + "%";
    // The percentage is 0 to 100, so its text has two to four characters and the subtraction
    // cannot wrap: "7%" gets two spaces, "100%" none.
    line += std::string(4 - percentText.size(), ' ') + percentText;
    if (!message.empty())
    {
        line += " " + message;
    }
    const std::size_t length = line.size();
    // Blank out what is left of a longer previous line.
    line.append(lastLineLength > length ? lastLineLength - length : 0, ' ');
    lastLineLength = length;
    out << '\r' << line;
    out.flush();
    drawnOnce = true;
}

} // namespace fenwold::engine
