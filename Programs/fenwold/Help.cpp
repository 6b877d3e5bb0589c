/*
 * Prints the help texts for one command or for both. The play text is fixed, while the generate
 * text ends in a list of settings read from the generator class, so that help starts and stops the
 * engine and can fail. The topic comes from the command word given with the help option, and the
 * exit status tells whether the settings could be listed.
 */
#include "Help.h"

#include "GeneratorSettings.h"
#include "ProjectSession.h"

#include <iostream>

namespace fenwold::cli
{
namespace
{
// Ends with a line break of its own, so the callers add only the blank line or the indentation
// that follows.
constexpr const char* GenerateUsage = "fenwold generate [--set name=value]... [--yes | --no] [--project DIR]\n";
constexpr const char* PlayUsage =
    "fenwold play [--script FILE] [--frames N] [--delta-time SECONDS] [--trace] [--project DIR]\n";

// The settings heading must stay last, because PrintSettings writes its lines straight after this
// text. The default folder is a string literal joined in at compile time.
constexpr const char* GenerateText =
    "Opens the project's default map, fills the generator's field with grass and writes a picture of\n"
    "the world seen from above under Saved/Screenshots/Linux/, printing its path and a summary.\n"
    "Ctrl-C cancels the step that is running (a cancel while sampling keeps the points sampled so far).\n"
    "A progress bar shows once a step has run for a second, but only when standard error is a terminal.\n"
    "\n"
    "Options:\n"
    "  --set name=value   a generator setting, written as config files write it\n"
    "  --yes, --no        the answer to the request's questions (on a terminal it asks)\n"
    "  --project DIR      the project folder (default: " FENWOLD_DEFAULT_PROJECT_DIR ")\n"
    "  --help             this text\n"
    "\n"
    "Settings and their defaults:\n";

// The limits are written out by hand and must follow FPlayOptions: 1000000 is MaxFrames, 0.25 is
// MaxDeltaTime and 1/60 is the initial DeltaTime. Frames count from 0, so the highest frame number
// is 999999, and a script line naming frame 599 needs a run of 600 frames.
constexpr const char* PlayText =
    "Opens the project's default map, lets the project's game mode (GlobalDefaultGameMode) spawn its\n"
    "default pawn for a player, feeds the player the input script frame by frame and ticks the world\n"
    "at a fixed step. Prints where the character started and ended, how far it walked, its jumps, its\n"
    "final rotation and camera, and writes a picture of its path over the map (a yellow line from a\n"
    "cyan square to a magenta one) under Saved/Screenshots/Linux/.\n"
    "\n"
    "Options:\n"
    "  --script FILE          the input script (default: " FENWOLD_DEFAULT_SCRIPT ")\n"
    "  --frames N             frames to run, 1 to 1000000 (default: as many as the script names, 600\n"
    "                         when it names none)\n"
    "  --delta-time SECONDS   seconds per frame, above 0 and at most 0.25 (default: 1/60)\n"
    "  --trace                one line per frame: time, location, rotation, camera, movement mode\n"
    "  --project DIR          the project folder (default: " FENWOLD_DEFAULT_PROJECT_DIR ")\n"
    "  --help                 this text\n"
    "\n"
    "Input script: one line per frame range; '#' starts a comment.\n"
    "\n"
    "  <first>[-<last>|+] <Key>[=<value>] ...\n"
    "\n"
    "  0-119    W                 frames 0 to 119 (both included): W held\n"
    "  120      SpaceBar          frame 120 alone\n"
    "  300+     W D               frame 300 to the end of the run: W and D held\n"
    "  200-235  MouseX=1.5        the mouse moves 1.5 to the right in each of those frames\n"
    "  0-59     Gamepad_LeftY=-1  the stick held at -1; 0 is sent on the first frame it is let go\n"
    "  400-402  Touch1=(640,360)  a finger on the screen at (640, 360); without a location at (0, 0)\n"
    "  599                        no key: the run is at least 600 frames long\n"
    "\n"
    "Frames count from 0 to 999999. Keys are the engine's key names (W, SpaceBar, Left, MouseX,\n"
    "Gamepad_FaceButton_Bottom, Touch1, ...), in any case. A button key takes no value: it is pressed\n"
    "on the first frame it is held and released on the first frame it is not. An analog key (MouseX,\n"
    "MouseY, Gamepad_LeftX/LeftY/RightX/RightY) needs one: a mouse axis's is that frame's movement,\n"
    "from -10000 to 10000, a stick's is held, from -1 to 1. A touch (Touch1 to Touch10) begins on the\n"
    "first frame it is held, moves when its location changes and ends on the first frame it is not.\n"
    "Ranges may overlap: the keys held add up, but one key with two values (or a touch with two\n"
    "locations) in one frame is an error. Frames beyond --frames are not run. An empty script holds no\n"
    "input.\n";

int PrintGenerateHelp(const FCommandLine& CommandLine)
{
    // Printed before the engine starts, so the options can be read even when the project does not
    // open; only the list of settings is then absent and the status is ExitFailed. The project
    // folder matters here too, as --project is honoured together with --help.
    std::cout << GenerateText;
    if (!StartEngine(CommandLine.ProjectDir))
    {
        return ExitFailed;
    }
    PrintSettings(std::cout);
    return StopEngine(0);
}
} // namespace

int RunHelp(const FCommandLine& CommandLine)
{
    switch (CommandLine.HelpTopic)
    {
    // Needs no engine, so this help works without a project and returns 0.
    case ECommand::Play:
        std::cout << "Usage: " << PlayUsage << '\n' << PlayText;
        return 0;
    case ECommand::Generate:
        std::cout << "Usage: " << GenerateUsage << '\n';
        return PrintGenerateHelp(CommandLine);
    // Reached when help was asked for without a command, or when there were no arguments at all.
    default:
    {
        // The seven spaces are as wide as "Usage: ", which lines up the three usage lines.
        std::cout << "Usage: " << GenerateUsage << "       " << PlayUsage
                  << "       fenwold generate --help | fenwold play --help\n\nfenwold generate:\n";
        // The status is held back until the play text is out, so a failed engine start does not
        // hide the second half of the help.
        const int Status = PrintGenerateHelp(CommandLine);
        std::cout << "\nfenwold play:\n" << PlayText;
        return Status;
    }
    }
}
} // namespace fenwold::cli
