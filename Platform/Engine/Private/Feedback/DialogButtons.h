// The buttons of each dialog type, their labels and keys, and the answers given when nobody is asked.
#pragma once

#include "Misc/MessageDialog.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fenwold::engine
{

/** The dialog's buttons in the order they are offered. */
std::span<const EAppReturnType::Type> ButtonsOf(EAppMsgType::Type Type);
/** The answer when nobody is asked. */
EAppReturnType::Type DefaultAnswerOf(EAppMsgType::Type Type, FMessageDialog::EDefaultAnswer Default);
/** "Yes to All": the button's label. */
const char* LabelOf(EAppReturnType::Type Answer);
/** "Yes [y] / No [n]? ": what the user is offered. */
std::string ChoicesLine(EAppMsgType::Type Type);
/** The button that a typed line names by its key or label (any case, spaces ignored); a dialog with one button
 *  takes any line. */
std::optional<EAppReturnType::Type> ParseAnswer(EAppMsgType::Type Type, std::string_view Line);

} // namespace fenwold::engine
