// The program's own feedback context, whatever GWarn points to.
#pragma once

class FFeedbackContextAnsi;

namespace fenwold::engine
{
FFeedbackContextAnsi& ProgramFeedbackContext();
}
