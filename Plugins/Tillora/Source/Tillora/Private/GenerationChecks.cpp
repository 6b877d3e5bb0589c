/*
 * Holds the checks that may stop a grass request and the dialogs they speak through. Each check
 * returns 1 to go on and 0 to stop. The field and memory checks decide alone and tell the user,
 * while the instance limit leaves the decision to the user. Both dialog methods write the message
 * to the log before they open the dialog.
 */
#include "GrassRendering.h"

#include "GVar.h"
#include "Misc/MessageDialog.h"

namespace
{
const TCHAR* const PluginName = TEXT("Tillora");
}

// Compares whole units only: sides of 500.2 and 500.9 both become 500 and pass, 499.9 and 500 do
// not.
int32 UGrassRendering::CheckFieldSquare()
{
    const int32 Width = FMath::TruncToInt(FMath::Abs(topLeftCorner.X - botRightCorner.X));
    const int32 Height = FMath::TruncToInt(FMath::Abs(topLeftCorner.Y - botRightCorner.Y));
    if (Width == Height)
    {
        return 1;
    }
    ShowErrorDialog(PluginName, TEXT("The inserted field ratio is not square! Please adjust it."));
    return 0;
}

// A count equal to the limit passes without a question. Above it, only Yes goes on.
int32 UGrassRendering::CheckInstanceLimit(int32 Count)
{
    const int32 Limit = GetDefault<UGVar>()->maxInstanceLimitLT;
    if (Count <= Limit)
    {
        return 1;
    }
    const FString Message = FString::Printf(TEXT("Warning: Exceeding limit of %i objects. This might lead to memory "
                                                 "overflow, possibly causing Unreal to crash. Do you wish to proceed?"),
                                            Limit);
    return ShowWarningDialog(PluginName, Message) == EAppReturnType::Yes ? 1 : 0;
}

int32 UGrassRendering::CheckMemoryBarrier()
{
    const UGVar* Config = GetDefault<UGVar>();
    // With the barrier off, the system is not asked at all. A failed memory query reports 0 MB and
    // therefore counts as a shortage whenever the minimum is above zero.
    if (!Config->memoryBarrier || GetAvailableRamMB() >= Config->minMemoryRemaining)
    {
        return 1;
    }
    ShowErrorDialog(PluginName, TEXT("Available memory dropped under allowed capacity. Computation will be stopped."));
    return 0;
}

void UGrassRendering::ShowErrorDialog(const FString& Title, const FString& Message)
{
    const FText TitleText = FText::Format(NSLOCTEXT("Tillora", "File_Error", "{0}"), FText::AsCultureInvariant(Title));
    // Logged first, so that the message is on record while the dialog still waits for an answer.
    UE_LOG(LogTemp, Error, TEXT("%s"), *Message);
    FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(Message), &TitleText);
}

EAppReturnType::Type UGrassRendering::ShowWarningDialog(const FString& Title, const FString& Message)
{
    const FText TitleText =
        FText::Format(NSLOCTEXT("Tillora", "File_Warning", "{0}"), FText::AsCultureInvariant(Title));
    UE_LOG(LogTemp, Warning, TEXT("%s"), *Message);
    return FMessageDialog::Open(EAppMsgType::YesNo, FText::FromString(Message), &TitleText);
}
