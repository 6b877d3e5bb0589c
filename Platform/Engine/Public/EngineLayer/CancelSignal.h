// Engine layer: Ctrl-C as a cancel request while a slow task runs.
//
// [x] the first SIGINT during a watch sets the cancel flag instead of ending the program; the handler that was in
//     place before comes back at once, so a second SIGINT acts as it would have; nested watches; requests by code
// [ ] other signals, Windows console events
#pragma once

namespace fenwold::engine
{

class CancelWatch
{
public:
    /** The outermost watch clears the flag and takes over SIGINT. */
    CancelWatch();
    /** The outermost watch gives SIGINT back to the handler it found, unless a SIGINT already did. */
    ~CancelWatch();
    CancelWatch(const CancelWatch&) = delete;
    CancelWatch& operator=(const CancelWatch&) = delete;

    /** True once a cancel was asked for since the outermost watch began. */
    static bool Requested();
    /** Asks for a cancel as a Ctrl-C would (for a user interface or a test). */
    static void Request();
};

} // namespace fenwold::engine
